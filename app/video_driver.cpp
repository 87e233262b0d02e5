// The choice of video driver from the environment.
#include "app/video_driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quenvale::app {

namespace {

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

DriverChoice ChooseVideoDriver(const char* (*lookup)(const char* name)) {
  if (Set(lookup("SDL_VIDEODRIVER"))) return {std::nullopt, ""};
  // Only a driver that can work is tried: a failed attempt at another one (Wayland without a
  // compositor, say) leaves its own complaints on stderr and hides why the first one failed.
  if (Set(lookup("DISPLAY"))) return {"x11", ""};
  if (Set(lookup("WAYLAND_DISPLAY"))) return {"wayland", ""};
  return {std::nullopt, "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set"};
}

bool ShowsNoWindow(std::string_view driver) {
  constexpr std::array<std::string_view, 3> kHeadless = {"dummy", "offscreen", "evdev"};
  std::string lower(driver);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::ranges::find(kHeadless, lower) != kHeadless.end();
}

}  // namespace quenvale::app
