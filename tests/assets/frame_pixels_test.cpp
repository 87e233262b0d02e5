// What the committed frames show once decoded: black outside the drawing box, both views drawn,
// and 24 distinct steps of one closed cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/assets/frame_files.h"

namespace quenvale::asset_tests {
namespace {

// Everything drawn lies within these pixel columns and rows.
constexpr int kBoxLeft = 16, kBoxRight = 1007, kBoxTop = 112, kBoxBottom = 655;
// A decoder's smoothed chroma upsampling blends each chroma sample into its neighbours' pixels,
// so the two pixels just outside the box may pick up a trace of colour from inside it.
constexpr int kSmoothingReach = 2;
constexpr int kSmoothingTolerance = 4;
// Mean difference per channel below which two frames count as the same picture.
constexpr double kDistinctFrames = 0.5;

class DecodedFrames : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    frames_ = new std::vector<DecodedFrame>();
    for (int frame = 1; frame <= kFrameCount; ++frame) frames_->push_back(decodeFrame(frame));
  }
  static void TearDownTestSuite() {
    delete frames_;
    frames_ = nullptr;
  }
  static const DecodedFrame& frame(int number) { return (*frames_)[number - 1]; }

  // Mean absolute difference per channel over the drawing box.
  static double difference(int first, int second) {
    long long total = 0;
    for (int row = kBoxTop; row <= kBoxBottom; ++row) {
      const std::uint8_t* a = frame(first).pixel(kBoxLeft, row);
      const std::uint8_t* b = frame(second).pixel(kBoxLeft, row);
      for (int k = 0; k < (kBoxRight - kBoxLeft + 1) * 3; ++k) total += std::abs(a[k] - b[k]);
    }
    return static_cast<double>(total) /
           ((kBoxRight - kBoxLeft + 1) * (kBoxBottom - kBoxTop + 1) * 3);
  }

 private:
  static std::vector<DecodedFrame>* frames_;
};

std::vector<DecodedFrame>* DecodedFrames::frames_ = nullptr;

int distanceOutsideBox(int column, int row) {
  const int dx = std::max({kBoxLeft - column, column - kBoxRight, 0});
  const int dy = std::max({kBoxTop - row, row - kBoxBottom, 0});
  return std::max(dx, dy);
}

TEST_F(DecodedFrames, AreFullSize) {
  for (int number = 1; number <= kFrameCount; ++number) {
    EXPECT_EQ(frame(number).width, 1024) << "Image" << number;
    EXPECT_EQ(frame(number).height, 768) << "Image" << number;
  }
}

// This also covers the strips the picture area never shows: the last 10 columns and 34 rows.
TEST_F(DecodedFrames, AreBlackOutsideTheDrawingBox) {
  for (int number = 1; number <= kFrameCount; ++number) {
    const DecodedFrame& decoded = frame(number);
    int offending = 0;
    for (int row = 0; row < decoded.height && offending < 5; ++row) {
      for (int column = 0; column < decoded.width && offending < 5; ++column) {
        const int distance = distanceOutsideBox(column, row);
        if (distance == 0) continue;
        const int allowed = distance <= kSmoothingReach ? kSmoothingTolerance : 0;
        const std::uint8_t* rgb = decoded.pixel(column, row);
        if (std::max({rgb[0], rgb[1], rgb[2]}) > allowed) {
          ++offending;
          ADD_FAILURE() << "Image" << number << " pixel (" << column << ", " << row << ") is ("
                        << int{rgb[0]} << ", " << int{rgb[1]} << ", " << int{rgb[2]} << ")";
        }
      }
    }
  }
}

// The mechanism is drawn twice, once in each half of the box.
TEST_F(DecodedFrames, ShowBothViews) {
  const int middle = (kBoxLeft + kBoxRight + 1) / 2;
  for (int number = 1; number <= kFrameCount; ++number) {
    int lit[2] = {0, 0};
    for (int row = kBoxTop; row <= kBoxBottom; ++row) {
      for (int column = kBoxLeft; column <= kBoxRight; ++column) {
        const std::uint8_t* rgb = frame(number).pixel(column, row);
        if (std::max({rgb[0], rgb[1], rgb[2]}) > 40) ++lit[column >= middle];
      }
    }
    const int halfArea = (middle - kBoxLeft) * (kBoxBottom - kBoxTop + 1);
    EXPECT_GT(lit[0], halfArea / 10) << "Image" << number << " left view";
    EXPECT_GT(lit[1], halfArea / 10) << "Image" << number << " right view";
  }
}

TEST_F(DecodedFrames, AllDifferFromOneAnother) {
  for (int first = 1; first <= kFrameCount; ++first) {
    for (int second = first + 1; second <= kFrameCount; ++second) {
      EXPECT_GT(difference(first, second), kDistinctFrames)
          << "Image" << first << " and Image" << second;
    }
  }
}

// The step from the last frame back to the first looks like any other step of the cycle: no
// jump, and no repeated picture.
TEST_F(DecodedFrames, CloseTheCycleWithAnOrdinaryStep) {
  std::vector<double> steps;
  for (int number = 1; number < kFrameCount; ++number)
    steps.push_back(difference(number, number + 1));
  const double wrap = difference(kFrameCount, 1);
  const auto [smallest, largest] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_GE(wrap, *smallest / 2);
  EXPECT_LE(wrap, *largest * 2);
}

}  // namespace
}  // namespace quenvale::asset_tests
