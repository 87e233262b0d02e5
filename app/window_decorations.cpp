// The Motif window-manager hints, which most X11 window managers still honour, and the window's
// background, both set through Xlib.
#include "app/window_decorations.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace quenvale::app {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUENVALE_HAVE_XLIB)

namespace {

// The property's layout as window managers read it: five longs, the first saying which of the
// next ones hold.
constexpr long kFunctionsGiven = 1L << 0;
constexpr long kDecorationsGiven = 1L << 1;
constexpr long kFunctionResize = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kFunctionMinimize = 1L << 3;
constexpr long kFunctionMaximize = 1L << 4;
constexpr long kFunctionClose = 1L << 5;
constexpr long kDecorationBorder = 1L << 1;
constexpr long kDecorationResizeHandles = 1L << 2;
constexpr long kDecorationTitle = 1L << 3;
constexpr long kDecorationMenu = 1L << 4;
constexpr long kDecorationMinimize = 1L << 5;
constexpr long kDecorationMaximize = 1L << 6;

struct X11Window {
  Display* display;
  Window window;
};

bool X11WindowOf(SDL_Window* window, X11Window& x11) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  x11 = {info.info.x11.display, info.info.x11.window};
  return true;
}

}  // namespace

void AskForDecorations(SDL_Window* window, const WindowDescription& description) {
  X11Window x11;
  if (!X11WindowOf(window, x11)) return;
  const Atom hintsAtom = XInternAtom(x11.display, "_MOTIF_WM_HINTS", False);
  if (hintsAtom == None) return;

  // The system menu carries the close button, so a window without one cannot be closed from its
  // frame either.
  long functions = kFunctionMove;
  long decorations = kDecorationBorder | kDecorationTitle;
  if (description.resizable) {
    functions |= kFunctionResize;
    decorations |= kDecorationResizeHandles;
  }
  if (description.controlBox) {
    functions |= kFunctionClose;
    decorations |= kDecorationMenu;
    if (description.minButton) {
      functions |= kFunctionMinimize;
      decorations |= kDecorationMinimize;
    }
    if (description.maxButton) {
      functions |= kFunctionMaximize;
      decorations |= kDecorationMaximize;
    }
  }
  long hints[5] = {kFunctionsGiven | kDecorationsGiven, functions, decorations, 0, 0};
  XChangeProperty(x11.display, x11.window, hintsAtom, hintsAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

void SetBackground(SDL_Window* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  X11Window x11;
  if (!X11WindowOf(window, x11)) return;
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_GetWindowPixelFormat(window));
  if (format == nullptr) return;
  XSetWindowBackground(x11.display, x11.window, SDL_MapRGB(format, red, green, blue));
  SDL_FreeFormat(format);
}

#else

void AskForDecorations(SDL_Window*, const WindowDescription&) {}
void SetBackground(SDL_Window*, std::uint8_t, std::uint8_t, std::uint8_t) {}

#endif

}  // namespace quenvale::app
