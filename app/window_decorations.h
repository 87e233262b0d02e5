// What the window asks of the window manager for its frame: which buttons its caption bar shows,
// whether it can be resized. The request is sent by x11_display.h.
#pragma once

#include <array>

#include "window/window_description.h"

namespace quenvale::app {

// The request itself, as the five numbers of the window-manager hints property that most X11
// window managers read: which of the next two hold, the functions allowed, the decorations shown.
std::array<long, 5> DecorationHintsFor(const WindowDescription& description);

}  // namespace quenvale::app
