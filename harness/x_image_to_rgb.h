// Pixels of an XImage as red, green and blue bytes, whatever layout the server's visual gives them.
#pragma once

#include <X11/Xlib.h>

#include "harness/rgb_image.h"

namespace quenvale::harness {

// Each channel scaled to 8 bits from where its mask in the image puts it: a 24-bit screen and a
// 30-bit one read back alike.
RgbImage ToRgb(const XImage& image);

}  // namespace quenvale::harness
