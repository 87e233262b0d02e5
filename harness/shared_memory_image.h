// An XImage in a shared memory segment, so that grabbing a window's pixels costs no copy through
// the X connection: fast enough to follow an animation that runs at hundreds of frames a second.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

namespace quenvale::harness {

class SharedMemoryImage {
 public:
  // Empty when the server lacks MIT-SHM or cannot attach the segment (a server in another IPC
  // namespace, for one); the caller then grabs through the connection.
  static std::unique_ptr<SharedMemoryImage> Create(Display* display, int width, int height);
  ~SharedMemoryImage();
  SharedMemoryImage(const SharedMemoryImage&) = delete;
  SharedMemoryImage& operator=(const SharedMemoryImage&) = delete;

  int width() const { return image_->width; }
  int height() const { return image_->height; }
  // Fills the image from the window's pixels at (x, y); false when the window is gone or the
  // area is not inside it.
  bool Fill(Window window, int x, int y);
  const XImage& image() const { return *image_; }

 private:
  explicit SharedMemoryImage(Display* display) : display_(display) {}
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

}  // namespace quenvale::harness
