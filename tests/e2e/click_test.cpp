// Which pointer actions the program counts as two clicks and which as a double-click (which
// quits): close together in time, as the X server stamped the presses, and in place.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/e2e/desktop_settings.h"
#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

using namespace std::chrono_literals;

class ClickTest : public ProgramOnScreen {
 protected:
  // Waits a little for an ending that should not come.
  bool StillRunningAfterAWhile() { return !program().WaitForEnd(1s).has_value(); }
};

// Stepping in hold mode and leaving it again can take well under half a second; the pointer
// stroke in between moves it far beyond a trembling hand.
TEST_F(ClickTest, AQuickClickStrokeClickInHoldModeLeavesHoldMode) {
  MovePointerTo(500, 400);
  ASSERT_TRUE(RanForward(SampleRun())) << "the animation does not run forward at the start";

  // One xdotool run, so that the whole gesture takes a small fraction of a second.
  Xdotool({"click", "1", "mousemove", "500", "405", "mousemove", "500", "410", "mousemove", "500",
           "415", "mousemove", "500", "420", "click", "1"});

  ASSERT_TRUE(StillRunningAfterAWhile()) << "the gesture was taken for a double-click";
  const RunSample after = SampleRun();
  EXPECT_TRUE(RanForward(after)) << "still in hold mode: " << ::testing::PrintToString(after);
}

// A busy or stopped program reads both clicks at once; what counts is when they happened.
TEST_F(ClickTest, TwoSlowClicksReadTogetherAreTwoClicks) {
  MovePointerTo(500, 400);
  Key("slash");
  ASSERT_TRUE(WaitUntilStill());

  ASSERT_EQ(kill(program().pid(), SIGSTOP), 0);
  Click();
  // Sets the animation running, unless the next click leaves hold mode and so brings back the
  // stopped state from before the first.
  Key("plus");
  std::this_thread::sleep_for(1500ms);
  Click();
  ASSERT_EQ(kill(program().pid(), SIGCONT), 0);

  ASSERT_TRUE(StillRunningAfterAWhile()) << "the two clicks were taken for a double-click";
  const std::optional<int> still = WaitUntilStill();
  ASSERT_TRUE(still) << "the animation runs: the clicks did not both count";
  // Out of hold mode, a pointer movement only sets the speed; in it, it would step a frame.
  MovePointerTo(500, 440);
  EXPECT_EQ(HeldFrame(*still), still) << "still in hold mode after two clicks";
}

// A desktop that publishes a slower double-click gets it.
class DesktopSettingsClickTest : public ClickTest {
 protected:
  void PrepareDisplay() override {
    ASSERT_TRUE(PublishDesktopSettings(x().display(), {{"Net/DoubleClickTime", 3000}}));
  }
};

TEST_F(DesktopSettingsClickTest, TwoClicksASecondApartQuitWithALongDoubleClickTime) {
  MovePointerTo(500, 400);
  Click();
  std::this_thread::sleep_for(1s);
  Click();
  const std::optional<harness::Ending> ending = WaitForEnd();
  ASSERT_TRUE(ending) << "the two clicks were not taken for a double-click";
  EXPECT_EQ(*ending, harness::Ending::Exited(0));
}

}  // namespace
}  // namespace quenvale::e2e
