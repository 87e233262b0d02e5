// Input as a viewer gives it: xdotool drives the X server's test extension, so the program gets
// the same key and pointer events that a real keyboard and mouse produce.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.h"

namespace quenvale::e2e {

// Runs `xdotool <arguments>` on `display` and waits for it; empty when it could not be started or
// did not finish in time, otherwise how it ended.
std::optional<harness::Ending> RunXdotool(const std::string& display,
                                          const std::vector<std::string>& arguments);

}  // namespace quenvale::e2e
