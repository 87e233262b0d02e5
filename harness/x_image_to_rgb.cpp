// A fast path for the usual 32-bit blue, green, red layout, and XGetPixel with the channel masks
// for any other.
#include "harness/x_image_to_rgb.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

namespace quenvale::harness {

namespace {

// The position of a channel within a pixel, from its mask in the visual.
struct Channel {
  int shift;
  unsigned long max;
  explicit Channel(unsigned long mask)
      : shift(std::countr_zero(mask)), max(mask >> std::countr_zero(mask)) {}
  std::uint8_t Of(unsigned long pixel, unsigned long mask) const {
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
  }
};

}  // namespace

RgbImage ToRgb(const XImage& image) {
  // The layout of a 24-bit TrueColor screen on this machine, read without XGetPixel per pixel.
  const bool plainLayout = image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
                           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
                           image.blue_mask == 0xFF;
  if (plainLayout) {
    return FromBgrx(image.data, image.width, image.height,
                    static_cast<std::size_t>(image.bytes_per_line));
  }
  RgbImage result(image.width, image.height);
  const Channel red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(const_cast<XImage*>(&image), x, y);
      std::uint8_t* out = result.at(x, y);
      out[0] = red.Of(pixel, image.red_mask);
      out[1] = green.Of(pixel, image.green_mask);
      out[2] = blue.Of(pixel, image.blue_mask);
    }
  }
  return result;
}

}  // namespace quenvale::harness
