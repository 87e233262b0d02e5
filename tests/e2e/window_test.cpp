// The window as the program opens it: caption, size and place, the frame it asks the window
// manager for, Picture1's border, the frame it shows and the way the frames run at start.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

using WindowTest = ProgramOnScreen;

// The user guide, with its runs of 3, 4, 16 and 6 spaces.
constexpr const char* kCaption =
    "Torvan   Quenvale(Bore:100,Stroke:38)ForHighRevs    No detailed design, just the general "
    "idea                Use: SpaceBar + - / * mouse , .      ESC to Quit";

int Brightness(const harness::Rgb& c) {
  return c.r + c.g + c.b;
}

TEST_F(WindowTest, OpensWithItsCaptionAndSizeAtTheTopLeftHoldingTheKeyboardFocus) {
  EXPECT_EQ(x().NameOf(window()), kCaption);
  const std::optional<harness::WindowGeometry> geometry = x().GeometryOf(window());
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 1018);
  EXPECT_EQ(geometry->height, 736);
  EXPECT_EQ(geometry->x, 0);
  EXPECT_EQ(geometry->y, 0);
  EXPECT_EQ(x().FocusWindow(), window());
}

// No close, minimise or maximise button and no resizing: a border and a caption, and the window
// can only be moved. The fixed size is in the size hints, whose least and greatest sizes are both
// the client area.
TEST_F(WindowTest, AsksTheWindowManagerForAFixedFrameWithBorderAndCaptionOnly) {
  // The layout of _MOTIF_WM_HINTS: which of the next numbers hold, the functions allowed, the
  // decorations shown.
  constexpr long kFunctionsGiven = 1, kDecorationsGiven = 2;
  constexpr long kMoveOnly = 4;
  constexpr long kBorderAndTitle = 2 | 8;
  const std::optional<std::vector<long>> motif = x().MotifHintsOf(window());
  ASSERT_TRUE(motif) << "no _MOTIF_WM_HINTS";
  ASSERT_GE(motif->size(), 3u);
  EXPECT_EQ((*motif)[0] & (kFunctionsGiven | kDecorationsGiven),
            kFunctionsGiven | kDecorationsGiven);
  EXPECT_EQ((*motif)[1], kMoveOnly);
  EXPECT_EQ((*motif)[2], kBorderAndTitle);

  const std::optional<XSizeHints> size = x().NormalHintsOf(window());
  ASSERT_TRUE(size) << "no WM_NORMAL_HINTS";
  ASSERT_TRUE(size->flags & PMinSize);
  ASSERT_TRUE(size->flags & PMaxSize);
  EXPECT_EQ(size->min_width, 1018);
  EXPECT_EQ(size->min_height, 736);
  EXPECT_EQ(size->max_width, 1018);
  EXPECT_EQ(size->max_height, 736);
}

// Two pixels deep: shadow on the top and left edges, light on the right; the bottom edge lies
// below the window. Each line is one colour along its length, and no part of the frame shows in it.
TEST_F(WindowTest, Picture1HasASunkenTwoPixelBorder) {
  const std::optional<harness::RgbImage> client = x().Grab(window(), kClientArea);
  ASSERT_TRUE(client);
  const int right = client->width - 1, bottom = client->height - 1;

  // The colour of a line when it is one colour all along (corners left out, where lines meet).
  auto rowColour = [&](int y) -> std::optional<harness::Rgb> {
    for (int x = 3; x <= right - 3; ++x) {
      if (client->rgb(x, y) != client->rgb(3, y)) return std::nullopt;
    }
    return client->rgb(3, y);
  };
  auto columnColour = [&](int x) -> std::optional<harness::Rgb> {
    for (int y = 3; y <= bottom; ++y) {
      if (client->rgb(x, y) != client->rgb(x, 3)) return std::nullopt;
    }
    return client->rgb(x, 3);
  };
  const std::optional<harness::Rgb> topOuter = rowColour(0), topInner = rowColour(1);
  const std::optional<harness::Rgb> leftOuter = columnColour(0), leftInner = columnColour(1);
  const std::optional<harness::Rgb> rightOuter = columnColour(right),
                                    rightInner = columnColour(right - 1);
  ASSERT_TRUE(topOuter && topInner && leftOuter && leftInner && rightOuter && rightInner)
      << "a border line is not one colour";

  // Top and left are one shadowed side, each two distinct lines deep; the right side is lit.
  EXPECT_EQ(topOuter, leftOuter);
  EXPECT_EQ(topInner, leftInner);
  EXPECT_NE(topOuter, topInner);
  EXPECT_NE(rightOuter, rightInner);
  EXPECT_LT(std::max(Brightness(*topOuter), Brightness(*topInner)),
            std::min(Brightness(*rightOuter), Brightness(*rightInner)));
}

// The frame sits unscaled at the inner area's top-left: every pixel of the window's inner area is
// the frame's own.
TEST_F(WindowTest, InnerAreaShowsOneWholeFrameUnscaled) {
  const std::optional<harness::RgbImage> inner = x().Grab(window(), kInnerArea);
  ASSERT_TRUE(inner);
  const FrameMatch match = Frames().Nearest(*inner);
  ASSERT_TRUE(FrameCatalogue::Recognised(match))
      << "nearest Image" << match.frame + 1 << " at " << match.distance;
  EXPECT_LT(MeanDifference(*inner, Frames().frames()[match.frame]), 1.0);
}

TEST_F(WindowTest, FramesRunForwardFromTheStart) {
  const RunSample run = SampleRun();
  EXPECT_GE(run.changes(), 30);
  EXPECT_TRUE(RanForward(run)) << ::testing::PrintToString(run);
}

}  // namespace
}  // namespace quenvale::e2e
