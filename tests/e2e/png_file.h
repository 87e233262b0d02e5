// Writes a screenshot as a PNG file, so that a failed recognition can be looked at.
#pragma once

#include <string>

#include "harness/rgb_image.h"

namespace quenvale::e2e {

// Uncompressed (stored) deflate blocks: larger files, but no compression library to depend on.
// False when the file cannot be written.
bool WritePng(const std::string& path, const harness::RgbImage& image);

}  // namespace quenvale::e2e
