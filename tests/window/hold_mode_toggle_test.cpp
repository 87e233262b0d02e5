// The click that enters and leaves hold mode: what it saves and puts back, in the situations that
// the reference model's tests run too, and what it leaves of the delay count. How the animation
// goes on afterwards is in the shared table of played situations, run by the frame loop's tests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/click_situations.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

class ClickTest : public WindowTest, public ::testing::WithParamInterface<ClickSituation> {};

TEST_P(ClickTest, SavesTogglesAndRestores) {
  const ClickSituation& s = GetParam();
  // The other variables hold values that no click writes, so that a stray write shows.
  const WindowState backdrop = RunningBackwardAtFrame9(Empty());
  WithClickVariables(backdrop, s.before).ApplyTo(window);
  for (int click = 0; click < s.clicks; ++click) window.Picture1_Click();
  EXPECT_STATE(State(), WithClickVariables(backdrop, s.after));
  EXPECT_TRUE(fake.calls().empty());  // shows nothing
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(ClickSituations()),
                         NameOfSituation());

using HoldModeTest = WindowTest;

TEST_F(HoldModeTest, EnteringKeepsRunningForwardAtTheStartDelay) {
  Start();
  EXPECT_EQ(Play({{kClick}, {}, {}}), (std::vector<int>{2, 3, 4}));
  EXPECT_TAGGED(window.k, Long(1000000));
}

TEST_F(HoldModeTest, DelayCountIsNotRestoredOnLeaving) {
  window.Picture1_MouseMove(0, 0, 1.0f, 2.0f);
  window.Picture1_Click();
  window.Picture1_Click();
  EXPECT_TAGGED(window.k, Single(60.0f));  // no movement in hold mode: the entry value

  window.Picture1_Click();
  window.Picture1_MouseMove(0, 0, 1.0f, 3.0f);
  window.Picture1_Click();
  EXPECT_TAGGED(window.k, Integer(10000));  // after movement in hold mode
}

}  // namespace
}  // namespace quenvale::testing
