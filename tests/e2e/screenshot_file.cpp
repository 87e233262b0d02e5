// The screenshot writer over tjSaveImage.
#include "tests/e2e/screenshot_file.h"

#include <turbojpeg.h>

namespace quenvale::e2e {

bool WriteScreenshot(const std::string& path, const harness::RgbImage& image) {
  // tjSaveImage only reads the pixels; its buffer parameter is simply not declared const.
  auto* pixels = const_cast<unsigned char*>(image.pixels.data());
  return tjSaveImage(path.c_str(), pixels, image.width, image.width * 3, image.height, TJPF_RGB,
                     0) == 0;
}

}  // namespace quenvale::e2e
