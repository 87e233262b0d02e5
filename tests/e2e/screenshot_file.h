// Writes a screenshot to a file, so that a failed recognition can be looked at.
#pragma once

#include <string>

#include "harness/rgb_image.h"

namespace quenvale::e2e {

// Through libjpeg-turbo, which the tests already link to read the frames: BMP or PPM by the ending
// of `path` (".bmp", ".ppm"), both lossless, so the file shows the very pixels that were compared.
// False when the file cannot be written.
bool WriteScreenshot(const std::string& path, const harness::RgbImage& image);

}  // namespace quenvale::e2e
