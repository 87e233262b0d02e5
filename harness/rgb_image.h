// A picture read back from a window, as the end-to-end tests and the start-up probe compare it:
// rows of 8-bit red, green and blue, packed; and rectangles of pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace quenvale::harness {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct PixelRect {
  int x, y, width, height;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 3

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}

  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
  const std::uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
  }
  Rgb rgb(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return {p[0], p[1], p[2]};
  }
};

// `width` x `height` pixels of 4 bytes each, blue, green, red and an unused byte, rows `pitch`
// bytes apart: both the layout a 24-bit screen hands pixels back in and the program's decoding.
RgbImage FromBgrx(const void* pixels, int width, int height, std::size_t pitch);

}  // namespace quenvale::harness
