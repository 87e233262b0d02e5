// Pointer movement: the speed set from the position outside hold mode, the single-frame steps in
// hold mode (both in the situations that the reference model's tests run too), and what a
// movement never touches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/pointer_situations.h"
#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

class SpeedTest : public WindowTest, public ::testing::WithParamInterface<SpeedSituation> {};

TEST_P(SpeedTest, OutsideHoldModeTheDelayCountIsXTimes30TimesY) {
  const SpeedSituation& s = GetParam();
  for (const Tagged nm : {Empty(), Integer(0)}) {
    SCOPED_TRACE("nm " + Describe(nm));
    RunningBackwardAtFrame9(nm).ApplyTo(window);
    window.Picture1_MouseMove(0, 0, s.x, s.y);
    WindowState expected = RunningBackwardAtFrame9(nm);
    expected.k = Single(s.k);
    EXPECT_STATE(State(), expected);
  }
  EXPECT_TRUE(fake.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Pointer, SpeedTest, ::testing::ValuesIn(SpeedSituations()),
                         NameOfSituation());

// The rounded-once case tells the two roundings apart only if rounding each product falls short.
TEST(SpeedSituationsTest, RoundingEachProductWouldFallShortOfThree) {
  volatile float hundredth = 0.01f;
  EXPECT_LT(hundredth * 30.0f * 10.0f, 3.0f);
}

class OverflowTest : public WindowTest, public ::testing::WithParamInterface<OverflowSituation> {};

TEST_P(OverflowTest, RaisesBeforeTheDelayCountIsWritten) {
  RunningBackwardAtFrame9(Empty()).ApplyTo(window);
  EXPECT_THAT([&] { window.Picture1_MouseMove(0, 0, GetParam().x, GetParam().y); },
              RaisesRunTimeError(RunTimeErrorCode::Overflow));
  EXPECT_STATE(State(), RunningBackwardAtFrame9(Empty()));
}

INSTANTIATE_TEST_SUITE_P(Pointer, OverflowTest, ::testing::ValuesIn(OverflowSituations()),
                         NameOfSituation());

using MouseMoveTest = WindowTest;

// An infinite X times a Y of 0 has no value at all; the reference model leaves infinite positions
// out, since no platform delivers them.
TEST_F(MouseMoveTest, InfiniteXTimesZeroRaisesBeforeTheDelayCountIsWritten) {
  RunningBackwardAtFrame9(Empty()).ApplyTo(window);
  EXPECT_THAT(
      [&] { window.Picture1_MouseMove(0, 0, std::numeric_limits<float>::infinity(), 0.0f); },
      RaisesRunTimeError(RunTimeErrorCode::Overflow));
  EXPECT_STATE(State(), RunningBackwardAtFrame9(Empty()));
}

class HoldStepTest : public WindowTest, public ::testing::WithParamInterface<HoldStepSituation> {};

TEST_P(HoldStepTest, InHoldModeAMovementWritesAStepByTheChangeOfY) {
  const HoldStepSituation& s = GetParam();
  WindowState before = RunningBackwardAtFrame9(Integer(1));
  before.yyy = s.lastY ? Single(*s.lastY) : Empty();
  before.ApplyTo(window);
  window.Picture1_MouseMove(0, 0, 5.0f, s.y);
  WindowState expected = before;
  expected.k = Integer(10000);
  expected.n = Integer(s.command);
  expected.yyy = Single(s.y);
  EXPECT_STATE(State(), expected);
  EXPECT_TRUE(fake.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Pointer, HoldStepTest, ::testing::ValuesIn(HoldStepSituations()),
                         NameOfSituation());

TEST_F(MouseMoveTest, InHoldModeXIsNotRead) {
  const float infinity = std::numeric_limits<float>::infinity();
  for (float x : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -infinity, kRightEdge}) {
    SCOPED_TRACE(x);
    RunningBackwardAtFrame9(Integer(1)).ApplyTo(window);
    window.Picture1_MouseMove(0, 0, x, 1e30f);
    WindowState expected = RunningBackwardAtFrame9(Integer(1));
    expected.k = Integer(10000);
    expected.n = Integer(2);
    expected.yyy = Single(1e30f);
    EXPECT_STATE(State(), expected);
  }
}

TEST_F(MouseMoveTest, DownThenUpInOneEventRunStepsBackOnce) {
  StartQuick();
  Pass({kClick});
  const int shown = Pass({Move(1.0f, 10.0f), Move(1.0f, 4.0f)});
  EXPECT_TAGGED(window.n, Integer(-2));
  EXPECT_TAGGED(window.yyy, Single(4.0f));
  EXPECT_EQ(Passes(2), (std::vector<int>{shown - 1, shown - 1}));
}

TEST_F(MouseMoveTest, LastYIsKeptAcrossHoldModePeriods) {
  window.Picture1_Click();
  window.Picture1_MouseMove(0, 0, 1.0f, 10.0f);
  window.Picture1_Click();
  window.Picture1_MouseMove(0, 0, 1.0f, 2.0f);  // outside hold mode: speed only
  EXPECT_TAGGED(window.yyy, Single(10.0f));
  EXPECT_TAGGED(window.k, Single(60.0f));

  window.Picture1_Click();
  window.Picture1_MouseMove(0, 0, 1.0f, 5.0f);  // up from 10, not down from 2
  EXPECT_TAGGED(window.n, Integer(-2));
}

TEST_F(MouseMoveTest, SpeedChangeLeavesTheRunningDirection) {
  StartQuick();
  EXPECT_EQ(Play({{Key('-')}, {Move(3.0f, 4.0f)}, {}}), (std::vector<int>{2, 0, 23}));
  EXPECT_TAGGED(window.k, Single(360.0f));
}

}  // namespace
}  // namespace quenvale::testing
