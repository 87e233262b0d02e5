// One Xlib connection of the test to its private X server: finding the program's window, reading
// its name, geometry, hints and pixels, and asking it to close as a window manager would.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/rgb_image.h"
#include "tests/e2e/shared_memory_image.h"

namespace quenvale::e2e {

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

  // The mapped top-level windows that carry a name; without a window manager the program's
  // window is one of the root's own children.
  std::vector<Window> NamedTopLevelWindows();
  std::string NameOf(Window window);
  std::optional<WindowGeometry> GeometryOf(Window window);
  Window FocusWindow();
  bool AcceptsDeleteRequests(Window window);
  // The numbers of the window's _MOTIF_WM_HINTS property, which asks for a kind of frame; empty
  // when it has none.
  std::optional<std::vector<long>> MotifHintsOf(Window window);
  // The size hints of the window's WM_NORMAL_HINTS property; empty when it has none.
  std::optional<XSizeHints> NormalHintsOf(Window window);

  // The pixels of `rect` of the window; empty when the window is gone or the rect is not in it.
  // Through shared memory where the server allows it.
  std::optional<RgbImage> Grab(Window window, const PixelRect& rect);

  // The ClientMessage a window manager sends when the user closes a window.
  void SendDeleteRequest(Window window);

 private:
  explicit XConnection(Display* display) : display_(display) {}
  std::optional<RgbImage> GrabThroughConnection(Window window, const PixelRect& rect);

  Display* display_;
  // One per size grabbed, kept from one grab to the next: the tests grab few sizes, often.
  std::map<std::pair<int, int>, std::unique_ptr<SharedMemoryImage>> grabImages_;
  bool sharedMemoryRefused_ = false;
};

}  // namespace quenvale::e2e
