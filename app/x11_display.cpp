// The X11 side of start-up and of losing the window, through Xlib.
#include "app/x11_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/stderr_redirect.h"
#include "app/window_decorations.h"

namespace quenvale::app {

namespace {

struct X11Window {
  Display* display;
  Window window;
};

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

// Xlib calls its error handlers with nothing of ours, so what they need lives here.
struct LostWindowWatch {
  Display* display = nullptr;
  Window window = None;
  bool lost = false;
  XErrorHandler previous = nullptr;
};
LostWindowWatch watch;

int OnXError(Display* display, XErrorEvent* error) {
  if (watch.window != None && error->resourceid == watch.window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    watch.lost = true;
    return 0;
  }
  return watch.previous != nullptr ? watch.previous(display, error) : 0;
}

// Where the message of a lost connection goes: the program's stderr as it was at the start, which
// stays right while libraries that chatter on stderr have it set aside.
int lostConnectionReport = STDERR_FILENO;

[[noreturn]] int OnLostConnection(Display*) {
  // Only what is safe wherever the connection broke: the program's state may be half changed.
  static constexpr std::string_view kMessage = "quenvale: lost the connection to the X server\n";
  [[maybe_unused]] const ssize_t written =
      write(lostConnectionReport, kMessage.data(), kMessage.size());
  _exit(EXIT_FAILURE);
}

// The first line of what Xlib wrote while it tried to connect: the server's own reason for
// refusing, when it gave one.
std::string FirstLine(int fd) {
  std::string text(512, '\0');
  const ssize_t length = pread(fd, text.data(), text.size(), 0);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  std::size_t begin = text.find_first_not_of("\r\n \t");
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find_first_of("\r\n", begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

void EndOnLostXConnection() {
  if (const int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3); copy >= 0) {
    lostConnectionReport = copy;
  }
  XSetIOErrorHandler(OnLostConnection);
}

std::string WhyNoXConnection(const char* display) {
  const std::string name = display != nullptr ? display : "";
  // Xlib tells a refusal only on stderr, so stderr goes to a scratch file for the attempt.
  const int scratch = memfd_create("quenvale-x-connection", MFD_CLOEXEC);
  Display* connection;
  {
    const StderrRedirect captured(scratch);
    connection = XOpenDisplay(display);
  }
  const std::string reason = scratch >= 0 ? FirstLine(scratch) : "";
  if (scratch >= 0) close(scratch);

  if (connection != nullptr) {
    XCloseDisplay(connection);
    return "";
  }
  if (!reason.empty()) return "the X server at " + name + " refused the connection: " + reason;
  return "cannot connect to the X server at " + name;
}

std::optional<std::string> TrueColourVisualFor(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return std::nullopt;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x11->display, x11->window, &attributes)) return std::nullopt;
  const int screen = XScreenNumberOfScreen(attributes.screen);
  for (const int depth : {24, 32}) {
    XVisualInfo visual;
    if (XMatchVisualInfo(x11->display, screen, depth, TrueColor, &visual)) {
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", visual.visualid);
      return id;
    }
  }
  return std::nullopt;
}

int ColourDepthOf(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  XWindowAttributes attributes;
  if (!x11 || !XGetWindowAttributes(x11->display, x11->window, &attributes)) return 0;
  return attributes.depth;
}

void AskForDecorations(SDL_Window* window, const WindowDescription& description) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return;
  const Atom hintsAtom = XInternAtom(x11->display, "_MOTIF_WM_HINTS", False);
  if (hintsAtom == None) return;
  std::array<long, 5> hints = DecorationHintsFor(description);
  XChangeProperty(x11->display, x11->window, hintsAtom, hintsAtom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints.data()), hints.size());
}

void SetBackground(SDL_Window* window, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return;
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_GetWindowPixelFormat(window));
  if (format == nullptr) return;
  XSetWindowBackground(x11->display, x11->window, SDL_MapRGB(format, red, green, blue));
  SDL_FreeFormat(format);
}

void WatchForLostWindow(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return;
  watch.display = x11->display;
  watch.window = x11->window;
  watch.previous = XSetErrorHandler(OnXError);
}

void SettleLostWindowErrors() {
  // SDL puts back the library's own handler, which reports and exits, before it closes the
  // connection: the errors that destroying a lost window brings must come in before that.
  if (watch.display != nullptr) XSync(watch.display, False);
}

void NoteDestruction(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && watch.window != None && x.xdestroywindow.window == watch.window) {
    watch.lost = true;
  }
}

bool WindowLost() {
  return watch.lost;
}

}  // namespace quenvale::app
