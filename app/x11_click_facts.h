// What the X server itself says about clicks, for a window that SDL runs on X11: when and where
// each button press and release happened, and the settings the desktop publishes. Under any other
// video driver there is nothing to say.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace quenvale::app {

// A button press or release as the X server stamped it, in its own millisecond clock.
struct ServerButtonEvent {
  bool pressed;
  unsigned button;  // 1 is the left button, after the server's own button mapping
  std::uint32_t timeMs;
  int x, y;  // in the window's pixels
};

// The server's record of a button event, which SDL hands over as SDL_SYSWMEVENT (once asked to)
// just before the SDL button event it makes of it. Empty for any other event.
std::optional<ServerButtonEvent> ServerButtonEventOf(const SDL_Event& event);

// The bytes of the settings property published for the window's screen; empty when nothing is
// published, it cannot be read, or the window is not on X11. Takes three round trips to the
// server where settings are published, one where they never were.
std::vector<std::uint8_t> DesktopSettingsPropertyOf(SDL_Window* window);

}  // namespace quenvale::app
