// Hold mode as a viewer uses it: a click, pointer movements that step the frames by hand, and a
// second click that lets the animation run on as it ran before; the pointer over Picture1's
// border, which steps nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

// What the animation was doing when hold mode began, and so what it does again after it.
struct Before {
  const char* name;
  const char* keysym;  // nullptr: running forward as from the start
  bool backward;
};

void PrintTo(const Before& before, std::ostream* out) {
  *out << before.name;
}

class HoldModeTest : public ProgramOnScreen, public ::testing::WithParamInterface<Before> {};

// Further apart in time than any double-click.
constexpr milliseconds kBetweenClicks(700);

TEST_P(HoldModeTest, PointerStepsOneFrameEachWayThenTheSecondClickResumes) {
  // Outside hold mode the pointer only sets the speed.
  MovePointerTo(300, 200);
  if (GetParam().keysym != nullptr) Key(GetParam().keysym);
  const RunSample before = SampleRun();
  ASSERT_TRUE(GetParam().backward ? RanBackward(before) : RanForward(before))
      << ::testing::PrintToString(before);

  Click();
  const auto firstClick = std::chrono::steady_clock::now();
  // Entering hold mode alone does not stop the animation.
  const RunSample entered = SampleRun();
  ASSERT_TRUE(GetParam().backward ? RanBackward(entered) : RanForward(entered))
      << ::testing::PrintToString(entered);

  // The first movement in hold mode stops the animation (and steps it once, unless a run
  // command had set a direction flag).
  MovePointerTo(300, 230);
  std::optional<int> frame = WaitUntilStill();
  ASSERT_TRUE(frame);

  struct Movement {
    int x, y;
    int by;
  };
  // Down steps forward, up steps back, sideways counts as down.
  const Movement movements[] = {{300, 260, 1},  {300, 290, 1},  {300, 270, -1},
                                {300, 250, -1}, {300, 240, -1}, {340, 240, 1}};
  for (const Movement& movement : movements) {
    SCOPED_TRACE(::testing::Message() << "to " << movement.x << "," << movement.y);
    MovePointerTo(movement.x, movement.y);
    const int expected = FrameAfter(*frame, movement.by);
    ASSERT_EQ(WaitForFrame(expected), expected);
    ASSERT_EQ(HeldFrame(expected), expected);
    frame = expected;
  }

  // The pointer is now 40 pixels from where it first clicked, beyond the double-click distance,
  // and the pause between the clicks is made sure of as well.
  std::this_thread::sleep_until(firstClick + kBetweenClicks);
  Click();
  const RunSample after = SampleRun();
  EXPECT_TRUE(GetParam().backward ? RanBackward(after) : RanForward(after))
      << ::testing::PrintToString(after);
  ASSERT_TRUE(program().Running()) << "the two clicks ended the program as a double-click";
}

INSTANTIATE_TEST_SUITE_P(, HoldModeTest,
                         ::testing::Values(Before{"RunningAsFromTheStart", nullptr, false},
                                           Before{"RunningBackward", "minus", true},
                                           Before{"RunningForwardAfterPlus", "plus", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using PointerTest = ProgramOnScreen;

// Picture1's two-pixel border is its frame, not its picture, so the pointer there moves nothing:
// in hold mode, where every movement over the picture steps a frame, these step none. Each spot
// is lower than the last, so any of them that did reach the window would step forward.
TEST_F(PointerTest, OverTheBorderOrOffTheWindowStepsNothingInHoldMode) {
  MovePointerTo(300, 200);
  Click();
  MovePointerTo(300, 230);  // stops the animation
  std::optional<int> frame = WaitUntilStill();
  ASSERT_TRUE(frame);

  struct Spot {
    int x, y;
    const char* where;
  };
  const Spot spots[] = {{1, 240, "left border, inner line"},
                        {0, 250, "left border, outer line"},
                        {1016, 260, "right border, inner line"},
                        {1017, 270, "right border, outer line"},
                        {1100, 280, "right of the window"}};
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.where);
    MovePointerTo(spot.x, spot.y);
    ASSERT_EQ(HeldFrame(*frame), frame);
  }
  // The top border, from inside straight above, where a step back would show.
  MovePointerTo(300, 2);
  frame = FrameAfter(*frame, -1);
  ASSERT_EQ(WaitForFrame(*frame), frame);
  MovePointerTo(300, 1);
  EXPECT_EQ(HeldFrame(*frame), frame) << "top border, inner line";
  MovePointerTo(300, 0);
  EXPECT_EQ(HeldFrame(*frame), frame) << "top border, outer line";

  // Back over the picture, movements step again.
  MovePointerTo(300, 100);
  EXPECT_EQ(WaitForFrame(FrameAfter(*frame, 1)), FrameAfter(*frame, 1));
}

}  // namespace
}  // namespace quenvale::e2e
