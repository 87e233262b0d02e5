// Reads the settings that X desktops publish for all their programs (the XSETTINGS property) and
// the double-click limits among them. Works on the property's bytes: no window system in here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "app/click_counter.h"

namespace quenvale::app {

// The integer settings among the property's, by name. Nothing when the bytes are not a whole,
// well-formed set of settings in either byte order; settings of other types are checked and left
// out.
std::optional<std::map<std::string, std::int32_t>> IntegerSettingsOf(
    std::span<const std::uint8_t> property);

// The double-click time and distance the desktop publishes ("Net/DoubleClickTime" in
// milliseconds, "Net/DoubleClickDistance" in pixels), each replaced by its default where it is
// missing or makes no sense; all defaults when the property is damaged or empty.
DoubleClickLimits DoubleClickLimitsOf(std::span<const std::uint8_t> property);

}  // namespace quenvale::app
