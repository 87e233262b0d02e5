// Access to the committed frame pictures: their bytes and their decoded pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quenvale::asset_tests {

inline constexpr int kFrameCount = 24;

std::string framePath(int frame);
std::vector<std::uint8_t> readFrameBytes(int frame);

struct DecodedFrame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

  const std::uint8_t* pixel(int column, int row) const { return &rgb[(row * width + column) * 3]; }
};

// Decoded as a viewer would: the library's default settings, smoothed chroma upsampling included.
DecodedFrame decodeFrame(int frame);

}  // namespace quenvale::asset_tests
