// One Xlib connection to a private X server: finding a program's window, reading its name, owner,
// geometry, hints and pixels, and asking it to close as a window manager would.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/rgb_image.h"
#include "harness/shared_memory_image.h"

namespace quenvale::harness {

struct WindowGeometry {
  int x = 0, y = 0;  // of the client area, on the screen
  int width = 0, height = 0;
  bool viewable = false;
};

class XConnection {
 public:
  // Empty when the server does not take the connection.
  static std::optional<XConnection> Open(const std::string& display);
  XConnection(XConnection&& other) noexcept
      : display_(other.display_),
        grabImages_(std::move(other.grabImages_)),
        sharedMemoryRefused_(other.sharedMemoryRefused_) {
    other.display_ = nullptr;
  }
  XConnection& operator=(XConnection&& other) noexcept;
  ~XConnection();

  Display* display() const { return display_; }

  // The viewable top-level windows: without a window manager a program's window is one of the
  // root's own children.
  std::vector<Window> ViewableTopLevelWindows();
  // Those of them that carry a name.
  std::vector<Window> NamedTopLevelWindows();
  std::string NameOf(Window window);
  // The process id that the window's program marks it with (_NET_WM_PID); empty when it has none.
  std::optional<pid_t> PidOf(Window window);
  // The class of its WM_CLASS property; empty when it has none.
  std::string ClassOf(Window window);
  std::optional<WindowGeometry> GeometryOf(Window window);
  Window FocusWindow();
  bool AcceptsDeleteRequests(Window window);
  // The numbers of the window's _MOTIF_WM_HINTS property, which asks for a kind of frame; empty
  // when it has none.
  std::optional<std::vector<long>> MotifHintsOf(Window window);
  // The size hints of the window's WM_NORMAL_HINTS property; empty when it has none.
  std::optional<XSizeHints> NormalHintsOf(Window window);

  // The pixels of `rect` of the window; empty when the window is gone, not viewable, or the rect
  // is not in it. Through shared memory where the server allows it.
  std::optional<RgbImage> Grab(Window window, const PixelRect& rect);

  // The ClientMessage a window manager sends when the user closes a window.
  void SendDeleteRequest(Window window);

 private:
  explicit XConnection(Display* display) : display_(display) {}
  std::optional<RgbImage> GrabThroughConnection(Window window, const PixelRect& rect);
  // Up to `most` items of a property in 32-bit format, of `type` (or AnyPropertyType); empty when
  // the window has no such property.
  std::optional<std::vector<long>> LongsOf(Window window, Atom property, long most, Atom type);

  Display* display_;
  // One per size grabbed, kept from one grab to the next: the tests and the probe grab few sizes,
  // often.
  std::map<std::pair<int, int>, std::unique_ptr<SharedMemoryImage>> grabImages_;
  bool sharedMemoryRefused_ = false;
};

}  // namespace quenvale::harness
