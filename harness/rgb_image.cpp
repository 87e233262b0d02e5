// The one conversion from the blue, green, red, unused layout.
#include "harness/rgb_image.h"

namespace quenvale::harness {

RgbImage FromBgrx(const void* pixels, int width, int height, std::size_t pitch) {
  RgbImage result(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* in = static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch;
    std::uint8_t* out = result.at(0, y);
    for (int x = 0; x < width; ++x, out += 3, in += 4) {
      out[0] = in[2], out[1] = in[1], out[2] = in[0];
    }
  }
  return result;
}

}  // namespace quenvale::harness
