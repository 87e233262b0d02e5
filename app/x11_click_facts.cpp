// Reads button stamps out of the X events SDL passes on, and the desktop's settings property
// through Xlib on SDL's own connection.
#include "app/x11_click_facts.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

namespace quenvale::app {

#if defined(SDL_VIDEO_DRIVER_X11)

std::optional<ServerButtonEvent> ServerButtonEventOf(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != ButtonPress && x.type != ButtonRelease) return std::nullopt;
  return ServerButtonEvent{x.type == ButtonPress, x.xbutton.button,
                           static_cast<std::uint32_t>(x.xbutton.time), x.xbutton.x, x.xbutton.y};
}

#else

std::optional<ServerButtonEvent> ServerButtonEventOf(const SDL_Event&) {
  return std::nullopt;
}

#endif

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Far more than any desktop publishes; the server sends only what there is.
constexpr long kMostPropertyLongs = 1L << 18;

// Xlib calls its error handler with no context of ours, so what it saw goes here.
bool errorSeen = false;

int NoteError(Display*, XErrorEvent*) {
  errorSeen = true;
  return 0;
}

}  // namespace

std::vector<std::uint8_t> DesktopSettingsPropertyOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;

  // Only atoms that exist: where no desktop ever published settings, this one round trip ends
  // the search.
  std::string selectionName = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
  std::string propertyName = "_XSETTINGS_SETTINGS";
  char* names[] = {selectionName.data(), propertyName.data()};
  Atom atoms[2];
  // Its status does not say reliably whether every name was found, so each atom is checked.
  XInternAtoms(display, names, 2, True, atoms);
  if (atoms[0] == None || atoms[1] == None) return {};
  const Window owner = XGetSelectionOwner(display, atoms[0]);
  if (owner == None) return {};

  // The owner may go away before it is asked, and the error that brings must not end the
  // program. The request waits for its reply, so its error has come in by the time it returns.
  errorSeen = false;
  const XErrorHandler previous = XSetErrorHandler(NoteError);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, owner, atoms[1], 0, kMostPropertyLongs, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data);
  XSetErrorHandler(previous);

  std::vector<std::uint8_t> bytes;
  if (status == Success && !errorSeen && data != nullptr && format == 8) {
    bytes.assign(data, data + count);
  }
  if (data != nullptr) XFree(data);
  return bytes;
}

#else

std::vector<std::uint8_t> DesktopSettingsPropertyOf(SDL_Window*) {
  return {};
}

#endif

}  // namespace quenvale::app
