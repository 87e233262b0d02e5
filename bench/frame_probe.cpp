// The probe over Xlib: finds the window by its _NET_WM_PID and reads back small strips of it.
#include "bench/frame_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace quenvale::bench {

namespace {

// Every frame is pure black outside the drawing's rows 112 to 655, and the drawing crosses the
// middle rows; a background (a plain face colour, or the root window's pattern before the first
// paint) fails one test or the other. Strips are given in window coordinates and leave room for
// a few pixels of border, so a frame drawn at either corner of the client area passes.
struct Strip {
  int x, y, width, height;
};
constexpr Strip kBlackStrip{8, 40, 1000, 8};
constexpr Strip kDrawingStrip{8, 300, 1000, 8};
constexpr unsigned long kBlackest = 8;    // JPEG noise on black stays below this
constexpr unsigned long kBright = 40;     // a channel above this is part of the drawing
constexpr double kLeastDrawnShare = 0.2;  // of the middle strip, in every frame
constexpr double kMostDrawnShare = 0.8;   // a plain light background is all "bright"

// Ignores errors about windows that went away or are not yet viewable between two requests.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

unsigned long Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  while ((mask & 1) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return pixel & mask;
}

unsigned long BrightestChannel(const XImage& image, unsigned long pixel) {
  return std::max({Channel(pixel, image.red_mask), Channel(pixel, image.green_mask),
                   Channel(pixel, image.blue_mask)});
}

// The share of the strip's pixels whose brightest channel is above `threshold`, or -1 when the
// window cannot be read.
double ShareAbove(Display* display, Window window, const Strip& strip, unsigned long threshold) {
  XImage* image =
      XGetImage(display, window, strip.x, strip.y, strip.width, strip.height, AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  int above = 0;
  for (int y = 0; y < strip.height; ++y) {
    for (int x = 0; x < strip.width; ++x) {
      if (BrightestChannel(*image, XGetPixel(image, x, y)) > threshold) ++above;
    }
  }
  XDestroyImage(image);
  return static_cast<double>(above) / (strip.width * strip.height);
}

}  // namespace

FrameProbe::FrameProbe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to X display " + display);
  XSetErrorHandler(IgnoreXError);
  pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
}

FrameProbe::~FrameProbe() {
  XCloseDisplay(display_);
}

unsigned long FrameProbe::WindowOf(pid_t pid) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return 0;
  }
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    Atom type;
    int format;
    unsigned long items, remaining;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, children[i], pidAtom_, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &remaining, &data) == Success &&
        data != nullptr && items == 1 && format == 32 &&
        static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
    }
    if (data != nullptr) XFree(data);
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool FrameProbe::ShowsFrame(unsigned long window) {
  const double litInBlack = ShareAbove(display_, window, kBlackStrip, kBlackest);
  if (litInBlack != 0) return false;  // not black, or not readable yet
  const double drawn = ShareAbove(display_, window, kDrawingStrip, kBright);
  return drawn >= kLeastDrawnShare && drawn <= kMostDrawnShare;
}

void FrameProbe::PauseBetweenPolls() {
  // Often enough for millisecond figures, seldom enough not to crowd the server that the program
  // itself is talking to.
  std::this_thread::sleep_for(std::chrono::microseconds(500));
}

void FrameProbe::WaitUntilGone(pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline && WindowOf(pid) != 0) PauseBetweenPolls();
}

}  // namespace quenvale::bench
