// The built-in frames as a window shows them, and whether pixels read back from a window show one
// of them: the probe's idea of "a frame is on screen".
#pragma once

#include <cstdint>
#include <vector>

#include "harness/rgb_image.h"

namespace quenvale::bench {

class KnownFrames {
 public:
  // Decodes every built-in frame with the program's own decoder; throws std::runtime_error when
  // one fails.
  KnownFrames();
  ~KnownFrames();
  KnownFrames(const KnownFrames&) = delete;
  KnownFrames& operator=(const KnownFrames&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Whether `shown`, `width` pixels read from a window (red, green and blue bytes, packed), is
  // frame row `y` from its left edge on, for some frame. A row taken from `TellingRows` is never
  // mistaken for a plain background.
  bool RowIsAFrame(const std::uint8_t* shown, int y, int width) const;
  // Whether `shown`, read from a window, shows the top left of one frame all over: a half-painted
  // or garbled window does not.
  bool AreaIsAFrame(const harness::RgbImage& shown) const;

  // `count` rows among the first `height`, spread over the picture, that tell every frame from any
  // plain colour: each holds enough dark and enough bright pixels in every frame. Throws
  // std::runtime_error when the frames have no such row.
  std::vector<int> TellingRows(int count, int height) const;

 private:
  // How well row `y` tells every frame from a plain colour: its smaller share of dark or bright
  // pixels, in the frame where that share is smallest.
  double Telling(int y) const;
  // The pixels of `shown` that do not match frame `frame` from row `y` on, counted up to just
  // past `limit`.
  long Mismatches(const std::uint8_t* shown, int pitch, int width, int height, int frame, int y,
                  long limit) const;

  // In the layout pixels are read back from a window in, so that both sides compare alike.
  std::vector<harness::RgbImage> frames_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quenvale::bench
