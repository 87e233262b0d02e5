// The Motif window-manager hints, which most X11 window managers still honour, set through Xlib.
#include "app/window_frame_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace quenvale::app {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUENVALE_HAVE_XLIB)

namespace {

// The property's layout as window managers read it: five longs, the first saying which of the
// next ones hold.
constexpr long kFunctionsGiven = 1L << 0;
constexpr long kDecorationsGiven = 1L << 1;
constexpr long kFunctionMove = 1L << 2;
constexpr long kDecorationBorder = 1L << 1;
constexpr long kDecorationTitle = 1L << 3;

}  // namespace

void AskForFixedFrame(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;

  Display* display = info.info.x11.display;
  const Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  if (hintsAtom == None) return;
  long hints[5] = {kFunctionsGiven | kDecorationsGiven, kFunctionMove,
                   kDecorationBorder | kDecorationTitle, 0, 0};
  XChangeProperty(display, info.info.x11.window, hintsAtom, hintsAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

#else

void AskForFixedFrame(SDL_Window*) {}

#endif

}  // namespace quenvale::app
