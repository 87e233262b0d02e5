// Desktop settings on the test's X server, published the way a desktop's settings manager does
// it, so that the program can be shown to follow them.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quenvale::e2e {

struct IntegerSetting {
  std::string name;  // e.g. "Net/DoubleClickTime"
  std::int32_t value;
};

// Makes this connection the settings manager of screen 0: a window of its own owns the screen's
// settings selection and holds the settings in its settings property. They stay published while
// the connection stays open. False when the server refused.
bool PublishDesktopSettings(Display* display, const std::vector<IntegerSetting>& settings);

}  // namespace quenvale::e2e
