// MIT-SHM set-up and tear-down. The segment is marked for removal as soon as both sides hold it,
// so a test or a benchmark that dies leaves none behind.
#include "harness/shared_memory_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "harness/x_errors.h"

namespace quenvale::harness {

std::unique_ptr<SharedMemoryImage> SharedMemoryImage::Create(Display* display, int width,
                                                             int height) {
  if (!XShmQueryExtension(display)) return nullptr;
  std::unique_ptr<SharedMemoryImage> result(new SharedMemoryImage(display));
  XShmSegmentInfo& segment = result->segment_;
  // The image keeps a pointer to the segment's description, which lives as long as it does.
  const int screen = DefaultScreen(display);
  XImage* image = result->image_ = XShmCreateImage(
      display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
      ZPixmap, nullptr, &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return nullptr;
  segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                         IPC_CREAT | 0600);
  if (segment.shmid < 0) return nullptr;
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
    segment.shmaddr = image->data = nullptr;
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  segment.readOnly = False;
  const XErrorCount errors;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (errors.Any()) return nullptr;
  result->attached_ = true;
  return result;
}

SharedMemoryImage::~SharedMemoryImage() {
  if (attached_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
  }
  if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
  if (image_ != nullptr) {
    image_->data = nullptr;  // the segment was the image's memory
    XDestroyImage(image_);
  }
}

bool SharedMemoryImage::Fill(Window window, int x, int y) {
  return XShmGetImage(display_, window, image_, x, y, AllPlanes) != 0;
}

}  // namespace quenvale::harness
