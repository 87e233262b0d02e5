// Which of SDL's video drivers the window opens on, chosen before SDL starts so that no driver is
// tried that cannot serve, and refused when it would show nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenvale::app {

struct DriverChoice {
  std::optional<std::string> driver;  // nothing: the one the user named through SDL_VIDEODRIVER
  std::string noDisplay;              // why there is none to open the window on; empty when fine
};

// From the environment as `lookup` gives it (the variable's value, or null when unset): the
// driver the user named, or the X server, or a Wayland compositor, in that order.
DriverChoice ChooseVideoDriver(const char* (*lookup)(const char* name));

// Drivers that run without showing anything anywhere: the window would play to nobody.
bool ShowsNoWindow(std::string_view driver);

}  // namespace quenvale::app
