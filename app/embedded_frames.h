// The frames' JPEG data, built into the program so that it reads no file.
#pragma once

#include <span>

#include "window/window_services.h"

namespace quenvale::app {

// The JPEG data that an image holder's picture is made from.
std::span<const unsigned char> EmbeddedFrame(ImageHolder holder);

}  // namespace quenvale::app
