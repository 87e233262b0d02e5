// Renders one frame of the cycle: the mechanism twice, side by side, as a left and a right view.
#pragma once

#include <cstdint>
#include <vector>

namespace quenvale::framegen {

inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;

// Everything drawn stays inside these pixel columns and rows; the rest of the frame is black.
inline constexpr int kDrawingLeft = 16, kDrawingRight = 1007;
inline constexpr int kDrawingTop = 112, kDrawingBottom = 655;

struct RgbImage {
  int width = kFrameWidth;
  int height = kFrameHeight;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kFrameWidth * kFrameHeight * 3);
};

// `frame` counts from 1; rows are shared out among `threadCount` threads.
RgbImage renderFrame(int frame, unsigned threadCount);

}  // namespace quenvale::framegen
