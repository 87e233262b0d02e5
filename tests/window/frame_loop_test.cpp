// The frame loop: how one pass applies the pending command and moves the index, that it shows one
// frame and then runs the delay's event run, and how commands play out over several passes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

struct PassCase {
  const char* name;
  Tagged l, n, m, mm;  // at the start of the pass
  int shown;
  Tagged nAfter, mAfter, mmAfter;
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class PassTest : public WindowTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, AppliesTheCommandThenTheRunningStepThenShowsThenRunsEvents) {
  const PassCase& c = GetParam();
  StartQuick();
  window.l = c.l;
  window.n = c.n;
  window.m = c.m;
  window.mm = c.mm;
  const std::size_t mark = fake.calls().size();

  Pass();

  EXPECT_TAGGED(window.l, Integer(static_cast<std::int16_t>(c.shown)));
  EXPECT_TAGGED(window.n, c.nAfter);
  EXPECT_TAGGED(window.m, c.mAfter);
  EXPECT_TAGGED(window.mm, c.mmAfter);
  // One frame, after every move of the pass, and the event run after it.
  EXPECT_EQ(CallsSince(mark),
            (std::vector<std::string>{ShowCall(c.shown), RunCall(kFirstPassRun + 1)}));
}

const Tagged kE = Empty();
const Tagged k0 = Integer(0);
const Tagged k1 = Integer(1);

INSTANTIATE_TEST_SUITE_P(
    Commands, PassTest,
    ::testing::Values(
        PassCase{"RunBackwardMovesTwoBack", Integer(5), Integer(-1), kE, kE, 3, k1, k1, k0},
        PassCase{"RunBackwardAtZeroWraps", Integer(0), Integer(-1), k0, k1, 22, k1, k1, k0},
        PassCase{"RunBackwardAtOne", Integer(1), Integer(-1), kE, kE, 23, k1, k1, k0},
        PassCase{"RunForwardMovesTwoForward", Integer(5), Integer(3), kE, kE, 7, k1, k0, k1},
        PassCase{"RunForwardAt23Wraps", Integer(23), Integer(3), k1, k0, 1, k1, k0, k1},
        PassCase{"RunForwardAt22", Integer(22), Integer(3), kE, kE, 0, k1, k0, k1},
        PassCase{"StepBackFromStart", Integer(7), Integer(-2), kE, kE, 6, k0, k0, k0},
        PassCase{"StepBackAtZeroWraps", Integer(0), Integer(-2), k0, k0, 23, k0, k0, k0},
        PassCase{"StepBackAfterRunBackwardOnlyStops", Integer(7), Integer(-2), k1, k0, 7, k0, k0,
                 k0},
        PassCase{"StepBackAfterRunForwardOnlyStops", Integer(7), Integer(-2), k0, k1, 7, k0, k0,
                 k0},
        PassCase{"StepForwardFromStart", Integer(7), Integer(2), kE, kE, 8, k0, k0, k0},
        PassCase{"StepForwardAt23Wraps", Integer(23), Integer(2), k0, k0, 0, k0, k0, k0},
        PassCase{"StepForwardAfterRunBackwardOnlyStops", Integer(7), Integer(2), k1, k0, 7, k0, k0,
                 k0},
        PassCase{"StepForwardAfterRunForwardOnlyStops", Integer(0), Integer(2), k0, k1, 0, k0, k0,
                 k0},
        PassCase{"RunningAsFromStart", Integer(5), k1, kE, kE, 6, k1, kE, kE},
        PassCase{"RunningForwardAt23Wraps", Integer(23), k1, k0, k1, 0, k1, k0, k1},
        PassCase{"RunningBackward", Integer(5), k1, k1, k0, 4, k1, k1, k0},
        PassCase{"RunningBackwardAtZeroWraps", Integer(0), k1, k1, k0, 23, k1, k1, k0},
        PassCase{"StoppedAfterAStep", Integer(5), k0, k0, k0, 5, k0, k0, k0},
        PassCase{"StoppedWithEmptyCommand", Integer(5), kE, kE, kE, 5, kE, kE, kE}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlayCase {
  const char* name;
  std::vector<std::vector<InputEvent>> inputPerPass;
  std::vector<int> shown;
  friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
};

class PlayTest : public WindowTest, public ::testing::WithParamInterface<PlayCase> {};

// Each case starts just after the first pass, which showed frame 1 running forward.
TEST_P(PlayTest, ShowsTheseFrames) {
  StartQuick();
  EXPECT_EQ(Play(GetParam().inputPerPass), GetParam().shown);
}

const std::vector<InputEvent> kNone;
const std::vector<InputEvent> kRunBackward{Key('-')};
const std::vector<InputEvent> kRunForward{Key('+')};
const std::vector<InputEvent> kStepBack{Key('/')};
const std::vector<InputEvent> kStepForward{Key('*')};

INSTANTIATE_TEST_SUITE_P(
    Commands, PlayTest,
    ::testing::Values(
        PlayCase{"MinusWhileRunningForwardAtFive",
                 {kNone, kNone, kNone, kRunBackward, kNone, kNone, kNone, kNone, kNone},
                 {2, 3, 4, 5, 3, 2, 1, 0, 23}},
        PlayCase{"PlusWhileRunningBackwardAt22",
                 {kRunBackward, kNone, kNone, kRunForward, kNone, kNone, kNone},
                 {2, 0, 23, 22, 0, 1, 2}},
        PlayCase{"SlashAsFirstCommandAtSeven",
                 {kNone, kNone, kNone, kNone, kNone, kStepBack, kNone, kNone, kNone},
                 {2, 3, 4, 5, 6, 7, 6, 6, 6}},
        PlayCase{"SlashAfterPlusStopsThenStepsBack",
                 {kRunForward, kStepBack, kNone, kNone, kStepBack, kStepBack, kNone, kNone},
                 {2, 4, 4, 4, 4, 3, 2, 2}},
        PlayCase{"SlashAfterMinusStopsThenStepsBack",
                 {kRunBackward, kStepBack, kNone, kNone, kStepBack, kStepBack, kNone, kNone},
                 {2, 0, 0, 0, 0, 23, 22, 22}},
        PlayCase{"StarAfterAStepMovesOneForwardPerPress",
                 {kStepBack, kStepForward, kStepForward, kNone, kNone},
                 {2, 1, 2, 3, 3}},
        PlayCase{"MinusThenPlusInOneEventRunAppliesOnlyRunForward",
                 {{Key('-'), Key('+')}, kNone, kNone},
                 {2, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, AfterRunBackwardThenRunForwardTheFlagsAreForward) {
  StartQuick();
  Play({kRunBackward, kRunForward, kNone});
  EXPECT_TAGGED(window.m, Integer(0));
  EXPECT_TAGGED(window.mm, Integer(1));
  EXPECT_TAGGED(window.n, Integer(1));
}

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
