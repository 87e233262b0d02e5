// The window as its description lays it out: where it goes, where Picture1 lies in it, and the
// frame it asks the window manager for. Each setting of the description changes the window.
#include <gtest/gtest.h>

#include <array>

#include "app/window_decorations.h"
#include "window/window_description.h"

namespace quenvale::app {
namespace {

constexpr long kGiven = 1 | 2;  // functions and decorations both given
constexpr long kMove = 4, kResize = 2, kMinimize = 8, kMaximize = 16, kClose = 32;
constexpr long kBorder = 2, kResizeHandles = 4, kTitle = 8, kMenu = 16;
constexpr long kMinimizeButton = 32, kMaximizeButton = 64;

WindowDescription With(bool resizable, bool controlBox, bool minButton, bool maxButton) {
  WindowDescription description = kTorvanBrisel;
  description.resizable = resizable;
  description.controlBox = controlBox;
  description.minButton = minButton;
  description.maxButton = maxButton;
  return description;
}

struct HintsCase {
  const char* name;
  WindowDescription description;
  long functions, decorations;
};

TEST(WindowLayout, AsksForTheFrameItsDescriptionGives) {
  const HintsCase cases[] = {
      {"TheProgramsOwn", kTorvanBrisel, kMove, kBorder | kTitle},
      {"Resizable", With(true, false, false, false), kMove | kResize,
       kBorder | kTitle | kResizeHandles},
      {"SystemMenu", With(false, true, false, false), kMove | kClose, kBorder | kTitle | kMenu},
      {"AllButtons", With(false, true, true, true), kMove | kClose | kMinimize | kMaximize,
       kBorder | kTitle | kMenu | kMinimizeButton | kMaximizeButton},
      // The buttons sit on the system menu's bar: without the menu there are none.
      {"ButtonsWithoutMenu", With(false, false, true, true), kMove, kBorder | kTitle},
  };
  for (const HintsCase& c : cases) {
    EXPECT_EQ(DecorationHintsFor(c.description),
              (std::array<long, 5>{kGiven, c.functions, c.decorations, 0, 0}))
        << c.name;
  }
}

TEST(WindowLayout, PutsTheFrameWhereItsClientAreaWasLaidOut) {
  const PixelArea placed = WindowPlacement(kTorvanBrisel);
  EXPECT_EQ(placed.x, 0);  // 45 twips, less the 3-pixel border
  EXPECT_EQ(placed.y, 0);  // 435 twips, less the 29-pixel band of border and caption
  EXPECT_EQ(placed.width, 1018);
  EXPECT_EQ(placed.height, 736);

  WindowDescription moved = kTorvanBrisel;
  moved.clientArea = {45 + 15 * 10, 435 + 15 * 20, 15 * 640, 15 * 480};
  const PixelArea elsewhere = WindowPlacement(moved);
  EXPECT_EQ(elsewhere.x, 10);
  EXPECT_EQ(elsewhere.y, 20);
  EXPECT_EQ(elsewhere.width, 640);
  EXPECT_EQ(elsewhere.height, 480);
}

TEST(WindowLayout, AlignsPicture1ToTheTopAcrossTheClientArea) {
  const PixelArea picture = PictureAreaPlacement(kPicture1, kTorvanBrisel);
  EXPECT_EQ(picture.x, 0);
  EXPECT_EQ(picture.y, 0);
  EXPECT_EQ(picture.width, 1018);
  EXPECT_EQ(picture.height, 768);  // taller than the window: its lowest rows are never seen

  // Aligned, it spans whatever width the client area has; unaligned, it keeps its own bounds.
  WindowDescription wider = kTorvanBrisel;
  wider.clientArea.width = 15 * 1200;
  EXPECT_EQ(PictureAreaPlacement(kPicture1, wider).width, 1200);
  PictureAreaDescription free = kPicture1;
  free.alignTop = false;
  free.bounds = {15 * 5, 15 * 7, 15 * 300, 15 * 200};
  const PixelArea unaligned = PictureAreaPlacement(free, wider);
  EXPECT_EQ(unaligned.x, 5);
  EXPECT_EQ(unaligned.y, 7);
  EXPECT_EQ(unaligned.width, 300);
  EXPECT_EQ(unaligned.height, 200);
}

}  // namespace
}  // namespace quenvale::app
