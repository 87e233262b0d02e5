// The start-up probe's frame recognition: every frame as each measured window shows it passes;
// plain backgrounds, half-painted and mixed windows never do.
#include "bench/known_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/embedded_frames.h"
#include "app/frame_decoder.h"
#include "app/frame_picture.h"
#include "harness/rgb_image.h"

namespace quenvale::bench {
namespace {

// The picture areas of the windows that the benchmark measures: quenvale's Picture1, the bare
// program's client area, and the viewer's window of the frame's own size.
struct AreaSize {
  const char* window;
  int width, height;
};
constexpr AreaSize kAreas[] = {{"quenvale", 1014, 734}, {"bare", 1018, 736}, {"viewer", 1024, 768}};

// Pixels as read back from a window: red, green and blue, packed rows.
using Shown = harness::RgbImage;

void FillRows(Shown& shown, int from, int to, harness::Rgb colour) {
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      std::uint8_t* p = shown.at(x, y);
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
    }
  }
}

// Decoded independently of KnownFrames, the way the program decodes for a BGRX window surface,
// and read back as a 24-bit screen hands it out.
Shown Decoded(int number) {
  app::DecodedFrame frame = app::DecodeFrame(app::EmbeddedFrame(static_cast<ImageHolder>(number)));
  if (!frame.picture) throw std::runtime_error(frame.error);
  return harness::FromBgrx(frame.picture->pixels(), frame.picture->width(), frame.picture->height(),
                           frame.picture->pitch());
}

// The top left `width` x `height` of frame `number`, rows `from` to `to` of it taken from frame
// `otherNumber` instead (none by default).
Shown FrameArea(int number, int width, int height, int otherNumber = 0, int from = 0, int to = 0) {
  const Shown frame = Decoded(number);
  const Shown other = otherNumber > 0 ? Decoded(otherNumber) : frame;
  Shown shown(width, height);
  for (int y = 0; y < height; ++y) {
    const Shown& source = y >= from && y < to ? other : frame;
    std::memcpy(shown.at(0, y), source.at(0, y), static_cast<std::size_t>(width) * 3);
  }
  return shown;
}

class KnownFramesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { frames_ = new KnownFrames(); }
  static void TearDownTestSuite() {
    delete frames_;
    frames_ = nullptr;
  }
  static const KnownFrames& frames() { return *frames_; }
  static bool IsAFrame(const Shown& shown) { return frames().AreaIsAFrame(shown); }

 private:
  static KnownFrames* frames_;
};

KnownFrames* KnownFramesTest::frames_ = nullptr;

TEST_F(KnownFramesTest, EveryFrameInEveryMeasuredWindowIsRecognisedInItsRowsAndWhole) {
  for (const AreaSize& area : kAreas) {
    const std::vector<int> rows = frames().TellingRows(3, area.height);
    for (int number = 1; number <= kImageHolderCount; ++number) {
      SCOPED_TRACE(std::string(area.window) + ", Image" + std::to_string(number));
      const Shown shown = FrameArea(number, area.width, area.height);
      for (const int y : rows)
        EXPECT_TRUE(frames().RowIsAFrame(shown.at(0, y), y, area.width)) << y;
      EXPECT_TRUE(IsAFrame(shown));
    }
  }
}

TEST_F(KnownFramesTest, TellingRowsCrossTheDrawingInsideTheArea) {
  // The drawing spans rows 112 to 655 of every frame; the rows reach from its upper to its lower
  // part, and stay inside an area that cuts the drawing short.
  const std::vector<int> rows = frames().TellingRows(3, 734);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_LT(rows.front(), 250);
  EXPECT_GT(rows.back(), 500);
  EXPECT_LT(rows[0], rows[1]);
  EXPECT_LT(rows[1], rows[2]);
  for (const int y : frames().TellingRows(3, 300)) EXPECT_LT(y, 300);
}

TEST_F(KnownFramesTest, AreaAboveTheDrawingHasNoTellingRows) {
  // The frames are black down to row 112: no row there tells a frame from a black window.
  EXPECT_THROW(frames().TellingRows(3, 100), std::runtime_error);
}

TEST_F(KnownFramesTest, PlainBackgroundsAreNeverAFrame) {
  struct Background {
    const char* name;
    harness::Rgb colour;
  };
  // Black (an unpainted window), white, the window face's grey, a dark and a middle grey, and a
  // strong colour.
  const Background backgrounds[] = {
      {"black", {0, 0, 0}},        {"white", {255, 255, 255}},       {"face", {212, 208, 200}},
      {"dark grey", {40, 40, 40}}, {"middle grey", {128, 128, 128}}, {"blue", {20, 40, 200}}};
  const AreaSize& area = kAreas[0];
  const std::vector<int> rows = frames().TellingRows(3, area.height);
  for (const Background& background : backgrounds) {
    SCOPED_TRACE(background.name);
    Shown shown(area.width, area.height);
    FillRows(shown, 0, area.height, background.colour);
    for (const int y : rows) EXPECT_FALSE(frames().RowIsAFrame(shown.at(0, y), y, area.width)) << y;
    EXPECT_FALSE(IsAFrame(shown));
  }
}

TEST_F(KnownFramesTest, ChequeredBackgroundIsNotAFrame) {
  // The X server's own root pattern before anything is drawn: black and white pixels in turn.
  const AreaSize& area = kAreas[1];
  Shown shown(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      std::memset(shown.at(x, y), (x + y) % 2 ? 255 : 0, 3);
    }
  }
  for (const int y : frames().TellingRows(3, area.height)) {
    EXPECT_FALSE(frames().RowIsAFrame(shown.at(0, y), y, area.width)) << y;
  }
  EXPECT_FALSE(IsAFrame(shown));
}

TEST_F(KnownFramesTest, PartlyPaintedWindowIsNotAFrame) {
  struct Blank {
    const char* name;
    int from, to;  // rows left black
  };
  // Painted from the top down and stopped at the lower part of the drawing; painted from the
  // bottom up and not yet at its top; and a thin band missing in the middle.
  const Blank blanks[] = {{"lower part", 560, 734}, {"upper part", 0, 200}, {"band", 380, 392}};
  for (const Blank& blank : blanks) {
    SCOPED_TRACE(blank.name);
    Shown shown = FrameArea(5, 1014, 734);
    FillRows(shown, blank.from, blank.to, {0, 0, 0});
    EXPECT_FALSE(IsAFrame(shown));
  }
}

TEST_F(KnownFramesTest, TwoFramesHalfAndHalfAreNotAFrame) {
  // A window caught between two frames, each row of which belongs to some frame.
  const Shown shown = FrameArea(1, 1014, 734, 13, 367, 734);
  EXPECT_FALSE(IsAFrame(shown));
}

TEST_F(KnownFramesTest, FrameMissingAColourIsNotAFrame) {
  // One channel lost, as a window whose pixel layout was misread shows the picture: each of the
  // three counts on its own.
  for (int channel = 0; channel < 3; ++channel) {
    SCOPED_TRACE("channel " + std::to_string(channel));
    Shown shown = FrameArea(17, 1018, 736);
    for (std::size_t i = channel; i < shown.pixels.size(); i += 3) shown.pixels[i] = 0;
    EXPECT_FALSE(IsAFrame(shown));
  }
}

TEST_F(KnownFramesTest, AnotherDecodersRoundingIsStillAFrame) {
  // Every channel a little off, and a few scattered pixels far off, as a viewer with its own
  // decoder and scaler may show the picture.
  Shown shown = FrameArea(9, 1024, 768);
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    std::uint8_t& channel = shown.pixels[i];
    channel = i % 2 ? std::min(255, channel + 12) : std::max(0, channel - 12);
  }
  for (std::size_t i = 0; i < shown.pixels.size(); i += 2000 * 3) {
    shown.pixels[i] = shown.pixels[i + 2] = 255;
    shown.pixels[i + 1] = 0;
  }
  const std::vector<int> rows = frames().TellingRows(3, shown.height);
  for (const int y : rows) EXPECT_TRUE(frames().RowIsAFrame(shown.at(0, y), y, shown.width)) << y;
  EXPECT_TRUE(IsAFrame(shown));
}

TEST_F(KnownFramesTest, AreaLargerThanTheFramesIsNotAFrame) {
  const Shown shown(1030, 768);
  EXPECT_FALSE(IsAFrame(shown));
  EXPECT_FALSE(frames().RowIsAFrame(shown.at(0, 300), 300, shown.width));
}

}  // namespace
}  // namespace quenvale::bench
