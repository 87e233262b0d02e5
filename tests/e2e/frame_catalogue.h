// The 24 frames as the program should show them, decoded from the same JPEG files that are built
// into it, and the frame that a screenshot shows.
#pragma once

#include <string>
#include <vector>

#include "harness/rgb_image.h"

namespace quenvale::e2e {

inline constexpr int kFrameCount = 24;

struct FrameMatch {
  int frame = -1;       // index 0..23 of the nearest frame (ImageN shows as index N - 1)
  double distance = 0;  // mean absolute difference per channel over the sample points
  double runnerUp = 0;  // the same for the second nearest frame
};

class FrameCatalogue {
 public:
  // Decodes Image1.jpg .. Image24.jpg of `folder`.
  explicit FrameCatalogue(const std::string& folder);

  // Empty when the frames could not be read, and error() says why.
  const std::vector<harness::RgbImage>& frames() const { return frames_; }
  const std::string& error() const { return error_; }

  // The frame nearest to `shown`, an image of the frame's pixels from (originX, originY) on; the
  // whole of Picture1's inner area, or a part of it for a quicker look. Only pixels where the
  // frames differ from one another take part.
  FrameMatch Nearest(const harness::RgbImage& shown, int originX = 0, int originY = 0) const;
  // A small square of the frames, in frame pixels, that tells them apart on its own about as well
  // as the whole picture does, and is far quicker to grab and compare.
  const harness::PixelRect& tellingSquare() const { return tellingSquare_; }

  // Whether the match is close enough to say that frame is on screen: a blank, garbled or
  // half-drawn window is not.
  static bool Recognised(const FrameMatch& match);

 private:
  harness::PixelRect MostTellingSquare() const;

  struct Point {
    int x, y;
  };
  std::vector<harness::RgbImage> frames_;
  std::string error_;
  std::vector<Point> samples_;
  harness::PixelRect tellingSquare_{};
  // Each frame's colours at the sample points, packed, so that a comparison reads memory in order.
  std::vector<std::vector<std::uint8_t>> sampled_;
};

// Mean absolute difference per channel between two images over `shown`'s whole area; `frame`
// must be at least as large.
double MeanDifference(const harness::RgbImage& shown, const harness::RgbImage& frame);

// Forward distance from one frame index to another, 0..23.
inline int StepsForward(int from, int to) {
  return ((to - from) % kFrameCount + kFrameCount) % kFrameCount;
}

// The frame `by` steps on from `frame` (back for a negative `by`), round the cycle.
inline int FrameAfter(int frame, int by) {
  return ((frame + by) % kFrameCount + kFrameCount) % kFrameCount;
}

}  // namespace quenvale::e2e
