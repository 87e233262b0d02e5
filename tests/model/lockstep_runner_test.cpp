// The lockstep runner: it confirms the ways a program run can end, and it notices a window that
// strays from the model, even when only a value's type differs.
#include "tests/model/lockstep_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace quenvale::model {
namespace {

struct EndingExample {
  const char* name;
  int fillRun;  // 1 to 23 puts the events into that fill run; 0 into the runs of three passes
  EventRun events;
  long passes;
  bool duringFill;
  bool runTimeError;
};

void PrintTo(const EndingExample& example, std::ostream* out) {
  *out << example.name;
}

class Endings : public ::testing::TestWithParam<EndingExample> {};

TEST_P(Endings, AreConfirmedAndNothingRunsAfterThem) {
  const EndingExample& example = GetParam();
  LockstepRunner runner;
  FillScript fill;
  if (example.fillRun > 0) fill[example.fillRun - 1] = example.events;
  runner.Begin(fill, {});
  for (int pass = 0; pass < 3; ++pass) {
    runner.Pass(example.fillRun > 0 ? EventRun{} : example.events);
  }

  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_TRUE(runner.over());
  EXPECT_EQ(runner.counts().passes, example.passes);
  EXPECT_EQ(runner.counts().endsDuringFill, example.duringFill ? 1 : 0);
  EXPECT_EQ(runner.counts().overflowErrors, example.runTimeError ? 1 : 0);
  EXPECT_EQ(runner.counts().programEnds, example.runTimeError ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Endings,
    ::testing::Values(EndingExample{.name = "EscWhileTheListFills",
                                    .fillRun = 5,
                                    .events = {ScriptEvent::Key(27), ScriptEvent::Click()},
                                    .passes = 0,
                                    .duringFill = true,
                                    .runTimeError = false},
                      EndingExample{.name = "DoubleClickAfterACommand",
                                    .fillRun = 0,
                                    .events = {ScriptEvent::Key('-'), ScriptEvent::DblClick(),
                                               ScriptEvent::Key('+')},
                                    .passes = 2,
                                    .duringFill = false,
                                    .runTimeError = false},
                      EndingExample{
                          .name = "SpeedProductBeyondSingle",
                          .fillRun = 0,
                          .events = {ScriptEvent::Move(1e20f, 1e20f), ScriptEvent::Move(1, 1)},
                          .passes = 2,
                          .duringFill = false,
                          .runTimeError = true}));

// The window is made to stray behind the runner's back, between two event runs.
struct StrayExample {
  const char* name;
  EventRun firstRun;
  std::function<void(TorvanBrisel&)> stray;
  EventRun nextRun;
  const char* reported;
};

void PrintTo(const StrayExample& example, std::ostream* out) {
  *out << example.name;
}

class Strays : public ::testing::TestWithParam<StrayExample> {};

TEST_P(Strays, AreReportedWithModelAndWindowValues) {
  const StrayExample& example = GetParam();
  LockstepRunner runner;
  runner.Begin({}, example.firstRun);
  ASSERT_FALSE(runner.failed()) << runner.failure();
  example.stray(runner.window());
  runner.Pass(example.nextRun);
  ASSERT_TRUE(runner.failed());
  EXPECT_NE(runner.failure().find(example.reported), std::string::npos) << runner.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Strays,
    ::testing::Values(StrayExample{"FrameIndex",
                                   {},
                                   [](TorvanBrisel& w) { w.l = Tagged::Integer(5); },
                                   {},
                                   "l: model Integer 2, window Integer 6"},
                      StrayExample{"FrameShown",
                                   {},
                                   [](TorvanBrisel& w) { w.l = Tagged::Integer(5); },
                                   {},
                                   "frames shown: model 3 (last pics[2]), window 3 (last pics[6])"},
                      StrayExample{"DelayCountType",
                                   {ScriptEvent::Click(), ScriptEvent::Move(2, 3)},
                                   [](TorvanBrisel& w) { w.k = Tagged::Long(10000); },
                                   {},
                                   "k: model Integer 10000, window Long 10000"},
                      StrayExample{"EmptyAgainstZero",
                                   {},
                                   [](TorvanBrisel& w) { w.m = Tagged::Integer(0); },
                                   {},
                                   "m: model empty, window Integer 0"},
                      StrayExample{"BrokenInvariantAtTheNextEvent",
                                   {},
                                   [](TorvanBrisel& w) { w.n = Tagged::Integer(7); },
                                   {ScriptEvent::Key('q')},
                                   "invariant: n is Integer 7"}));

}  // namespace
}  // namespace quenvale::model
