// Pixel matching with a tolerance, so that a viewer whose decoder rounds a little differently from
// the program's still shows "a frame", while a blank, half-painted or garbled window never does.
#include "bench/known_frames.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/embedded_frames.h"
#include "app/frame_decoder.h"
#include "app/frame_picture.h"

namespace quenvale::bench {

namespace {

constexpr int kBytesPerPixel = 3;
// A shown pixel matches a frame's when each of its channels is this close.
constexpr int kChannelTolerance = 24;
// The share of a row, or of a whole picture area, that may still differ: decoders round edges a
// little differently. The area's share is less than one row's worth of pixels, so a band left
// blank across the drawing shows unless it is very thin.
constexpr double kRowMismatchShare = 0.01;
constexpr double kAreaMismatchShare = 0.001;
// A dark pixel has every channel at or below kDark; a bright one some channel at or above kBright.
// They lie more than twice the tolerance apart, so no plain colour matches both, and a row with
// enough of each in every frame is never matched by a plain background.
constexpr int kDark = 24;
constexpr int kBright = 96;
static_assert(kBright - kDark > 2 * kChannelTolerance);
// "Enough": far above kRowMismatchShare.
constexpr double kLeastTellingShare = 0.10;
static_assert(kLeastTellingShare >= 10 * kRowMismatchShare);

int BrightestChannel(const std::uint8_t* pixel) {
  return std::max({pixel[0], pixel[1], pixel[2]});
}

bool Matches(const std::uint8_t* shown, const std::uint8_t* known) {
  return std::abs(shown[0] - known[0]) <= kChannelTolerance &&
         std::abs(shown[1] - known[1]) <= kChannelTolerance &&
         std::abs(shown[2] - known[2]) <= kChannelTolerance;
}

long Allowed(double share, long pixels) {
  return static_cast<long>(share * static_cast<double>(pixels));
}

}  // namespace

KnownFrames::KnownFrames() {
  for (int number = 1; number <= kImageHolderCount; ++number) {
    app::DecodedFrame decoded =
        app::DecodeFrame(app::EmbeddedFrame(static_cast<ImageHolder>(number)));
    if (!decoded.picture) {
      throw std::runtime_error("Image" + std::to_string(number) + ": " + decoded.error);
    }
    if (frames_.empty()) {
      width_ = decoded.picture->width();
      height_ = decoded.picture->height();
    } else if (decoded.picture->width() != width_ || decoded.picture->height() != height_) {
      throw std::runtime_error("Image" + std::to_string(number) + " differs in size from Image1");
    }
    // The program decodes in its window surface's layout; the probe reads red, green and blue.
    const app::FramePicture& picture = *decoded.picture;
    frames_.push_back(harness::FromBgrx(picture.pixels(), picture.width(), picture.height(),
                                        static_cast<std::size_t>(picture.pitch())));
  }
}

KnownFrames::~KnownFrames() = default;

long KnownFrames::Mismatches(const std::uint8_t* shown, int pitch, int width, int height, int frame,
                             int y, long limit) const {
  long mismatches = 0;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* seen = shown + static_cast<std::size_t>(row) * pitch;
    const std::uint8_t* known = frames_[frame].at(0, y + row);
    for (int x = 0; x < width; ++x) {
      if (!Matches(seen + kBytesPerPixel * x, known + kBytesPerPixel * x) && ++mismatches > limit) {
        return mismatches;
      }
    }
  }
  return mismatches;
}

bool KnownFrames::RowIsAFrame(const std::uint8_t* shown, int y, int width) const {
  if (y < 0 || y >= height_ || width > width_) return false;
  const long allowed = Allowed(kRowMismatchShare, width);
  for (int frame = 0; frame < static_cast<int>(frames_.size()); ++frame) {
    if (Mismatches(shown, 0, width, 1, frame, y, allowed) <= allowed) return true;
  }
  return false;
}

bool KnownFrames::AreaIsAFrame(const harness::RgbImage& shown) const {
  if (shown.width > width_ || shown.height > height_) return false;
  const long allowed = Allowed(kAreaMismatchShare, static_cast<long>(shown.width) * shown.height);
  const int pitch = shown.width * kBytesPerPixel;
  for (int frame = 0; frame < static_cast<int>(frames_.size()); ++frame) {
    if (Mismatches(shown.pixels.data(), pitch, shown.width, shown.height, frame, 0, allowed) <=
        allowed) {
      return true;
    }
  }
  return false;
}

double KnownFrames::Telling(int y) const {
  double least = 1;
  for (const harness::RgbImage& frame : frames_) {
    const std::uint8_t* row = frame.at(0, y);
    int dark = 0, bright = 0;
    for (int x = 0; x < width_; ++x) {
      const int brightest = BrightestChannel(row + kBytesPerPixel * x);
      dark += brightest <= kDark;
      bright += brightest >= kBright;
    }
    least = std::min(least, static_cast<double>(std::min(dark, bright)) / width_);
  }
  return least;
}

std::vector<int> KnownFrames::TellingRows(int count, int height) const {
  height = std::min(height, height_);
  std::vector<int> telling;
  for (int y = 0; y < height; ++y) {
    if (Telling(y) >= kLeastTellingShare) telling.push_back(y);
  }
  if (telling.empty()) {
    throw std::runtime_error("no row of the frames above row " + std::to_string(height) +
                             " tells them from a blank window");
  }
  // Spread evenly from the first such row to the last, so that a window painted in bands from
  // either end shows a frame in all of them only once it is (nearly) all there.
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) {
    const int wanted =
        telling.front() + (count > 1 ? i * (telling.back() - telling.front()) / (count - 1) : 0);
    rows.push_back(*std::ranges::lower_bound(telling, wanted));
  }
  return rows;
}

}  // namespace quenvale::bench
