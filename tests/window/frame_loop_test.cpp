// The frame loop: how one pass applies the pending command and moves the index, that it shows one
// frame and then runs the delay's event run, and how input plays out over several passes, in the
// situations that the reference model's tests run too.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/pass_situations.h"
#include "tests/support/play_situations.h"
#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

class PassTest : public WindowTest, public ::testing::WithParamInterface<PassSituation> {};

TEST_P(PassTest, AppliesTheCommandThenTheRunningStepThenShowsThenRunsEvents) {
  const PassSituation& s = GetParam();
  StartQuick();
  window.l = Integer(s.l);
  window.n = AsTagged(s.before.n);
  window.m = AsTagged(s.before.m);
  window.mm = AsTagged(s.before.mm);
  const std::size_t mark = fake.calls().size();

  Pass();

  EXPECT_TAGGED(window.l, Integer(static_cast<std::int16_t>(s.shown)));
  EXPECT_TAGGED(window.n, AsTagged(s.after.n));
  EXPECT_TAGGED(window.m, AsTagged(s.after.m));
  EXPECT_TAGGED(window.mm, AsTagged(s.after.mm));
  // One frame, after every move of the pass, and the event run after it.
  EXPECT_EQ(CallsSince(mark),
            (std::vector<std::string>{ShowCall(s.shown), RunCall(kFirstPassRun + 1)}));
}

INSTANTIATE_TEST_SUITE_P(Commands, PassTest, ::testing::ValuesIn(PassSituations()),
                         NameOfSituation());

class PlayTest : public WindowTest, public ::testing::WithParamInterface<PlaySituation> {};

TEST_P(PlayTest, ShowsTheseFrames) {
  const PlaySituation& s = GetParam();
  for (const InputEvent& event : s.duringFill) fake.QueueForRun(1, event);
  StartQuick();
  EXPECT_EQ(Play(s.inputPerPass), s.shown);
  if (s.atEnd) {
    EXPECT_TAGGED(window.n, AsTagged(s.atEnd->n));
    EXPECT_TAGGED(window.m, AsTagged(s.atEnd->m));
    EXPECT_TAGGED(window.mm, AsTagged(s.atEnd->mm));
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, PlayTest, ::testing::ValuesIn(PlaySituations()),
                         NameOfSituation());

TEST_F(WindowTest, FailingShowInAPassRaisesAndRunsNoEvents) {
  StartQuick();
  fake.SetShowFails(true);
  const std::size_t mark = fake.calls().size();
  fake.QueueForNextRun(Key('-'));
  EXPECT_THAT([&] { window.FrameLoopPass(); }, RaisesRunTimeError(RunTimeErrorCode::MethodFailed));
  EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"show failed"}));
  EXPECT_TAGGED(window.n, Integer(1));
}

}  // namespace
}  // namespace quenvale::testing
