// The probe over Xlib: finds the window by its owner and reads back single rows of it, then the
// whole picture area once.
#include "bench/frame_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace quenvale::bench {

namespace {

// Rows read in each poll: one per third of the picture, so that a window painted from the top
// down does not pass before its lower part is there.
constexpr int kRowsPerPoll = 3;

// Ignores errors about windows that went away or are not yet viewable between two requests.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

// The window's pixels in `area`'s rows `y` to `y + height`; null when the window is gone or not
// viewable. Throws when the server hands pixels out in another layout than KnownFrames compares.
Image Read(Display* display, Window window, const PictureArea& area, int y, int height) {
  Image image(
      XGetImage(display, window, area.x, area.y + y, area.width, height, AllPlanes, ZPixmap));
  if (image &&
      (image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
       image->red_mask != 0xff0000 || image->green_mask != 0xff00 || image->blue_mask != 0xff)) {
    throw std::runtime_error("the frame probe reads 32-bit pixels in blue, green, red order only");
  }
  return image;
}

const Bgrx* PixelsOf(const Image& image) {
  return reinterpret_cast<const Bgrx*>(image->data);
}

}  // namespace

FrameProbe::FrameProbe(const std::string& display, const KnownFrames& frames)
    : display_(XOpenDisplay(display.c_str())), frames_(frames) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to X display " + display);
  XSetErrorHandler(IgnoreXError);
  pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
}

FrameProbe::~FrameProbe() {
  XCloseDisplay(display_);
}

const std::vector<int>& FrameProbe::RowsFor(int height) {
  auto [rows, added] = rowsByHeight_.try_emplace(height);
  if (added) rows->second = frames_.TellingRows(kRowsPerPoll, height);
  return rows->second;
}

bool FrameProbe::OwnedBy(unsigned long window, const WindowOwner& owner) {
  Atom type;
  int format;
  unsigned long items, remaining;
  unsigned char* data = nullptr;
  bool owned = XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type,
                                  &format, &items, &remaining, &data) == Success &&
               data != nullptr && items == 1 && format == 32 &&
               static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == owner.pid;
  if (data != nullptr) XFree(data);
  XClassHint hint{};
  if (!owned && !owner.windowClass.empty() && XGetClassHint(display_, window, &hint)) {
    owned = hint.res_class != nullptr && owner.windowClass == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return owned;
}

unsigned long FrameProbe::WindowOf(const WindowOwner& owner) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return 0;
  }
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) &&
        attributes.map_state == IsViewable && OwnedBy(children[i], owner)) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

FrameProbe::Sight FrameProbe::LookAtRows(unsigned long window, const PictureArea& area,
                                         Clock::time_point& seen) {
  const std::vector<int>& rows = RowsFor(area.height);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Image row = Read(display_, window, area, rows[i], 1);
    if (!row) return Sight::kNoWindow;
    if (i == 0) seen = Clock::now();
    if (!frames_.RowIsAFrame(PixelsOf(row), rows[i], area.width)) return Sight::kNoFrame;
  }
  return Sight::kFrame;
}

bool FrameProbe::WholeAreaShowsFrame(unsigned long window, const PictureArea& area) {
  const Image whole = Read(display_, window, area, 0, area.height);
  return whole &&
         frames_.AreaIsAFrame(PixelsOf(whole), whole->bytes_per_line, area.width, area.height);
}

void FrameProbe::PauseBetweenPolls() {
  // A poll before the frame costs one round trip of a single row; this pause keeps the probe's
  // share of the server small beside the program's own requests while still resolving a fraction
  // of a millisecond.
  std::this_thread::sleep_for(std::chrono::microseconds(250));
}

void FrameProbe::WaitUntilGone(const WindowOwner& owner, Clock::time_point deadline) {
  while (Clock::now() < deadline && WindowOf(owner) != 0) PauseBetweenPolls();
}

}  // namespace quenvale::bench
