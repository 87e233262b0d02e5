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

// With a cut, every long count is cut in window and model alike, keeping its type: the start's
// million at the first pass, and a far-off pointer's product at the pass after it moved.
TEST(CutCounts, ReachWindowAndModelWithTheirTypes) {
  LockstepRunner runner(8);
  runner.Begin({}, {ScriptEvent::Move(14, 29)});
  ASSERT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(runner.model().k, TaggedNumber{12180.0f});  // the move is checked uncut

  runner.Pass({});
  ASSERT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(runner.model().k, TaggedNumber{7.0f});
  EXPECT_TRUE(Identical(runner.window().k, Tagged::Single(7.0f)));
  EXPECT_EQ(runner.counts().passes, 2);
}

TEST(CutCounts, TheStartsLongIsCutBeforeTheFirstCount) {
  LockstepRunner runner(8);
  runner.Begin({}, {});
  ASSERT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(runner.model().k, TaggedNumber{std::int32_t{7}});
  EXPECT_TRUE(Identical(runner.window().k, Tagged::Long(7)));
}

// The value a cut replaces must first be seen in the window too, so that the cut never hides a
// difference: a window that strays is reported at that pass's show, before its count.
TEST(CutCounts, AreMadeOnlyOnceWindowAndModelAgree) {
  LockstepRunner runner(8);
  runner.Begin({}, {ScriptEvent::Move(14, 29)});
  ASSERT_FALSE(runner.failed()) << runner.failure();
  runner.window().k = Tagged::Single(12181.0f);
  runner.Pass({});
  ASSERT_TRUE(runner.failed());
  EXPECT_NE(runner.failure().find("before the delay count of event run 25"), std::string::npos)
      << runner.failure();
  EXPECT_NE(runner.failure().find("k: model Single 12180"), std::string::npos) << runner.failure();
}

}  // namespace
}  // namespace quenvale::model
