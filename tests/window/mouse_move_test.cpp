// Pointer movement: the speed set from the position outside hold mode, the single-frame steps in
// hold mode, and what a movement never touches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

constexpr float kRightEdge = 14.882802f;
constexpr float kBottomEdge = 29.84375f;

using MouseMoveTest = WindowTest;

TEST_F(MouseMoveTest, OutsideHoldModeTheDelayCountIsXTimes30TimesY) {
  struct SpeedCase {
    float x, y, k;
  };
  const SpeedCase cases[] = {
      {0.0f, 12.0f, 0.0f},
      {7.0f, 0.0f, 0.0f},
      {1.0f, 1.0f, 30.0f},
      {0.01f, 10.0f, 3.0f},  // one rounding of the exact product, not one per multiplication
      {kRightEdge, kBottomEdge, 13324.7587890625f},
      {kRightEdge / 2, kBottomEdge / 2, 13324.7587890625f / 4},
      {-1.0f, 2.0f, -60.0f},
      {3.0f, -0.5f, -45.0f},
  };
  // The 0.01 case tells the two roundings apart only if rounding each product falls short of 3.
  volatile float tenth = 0.01f;
  ASSERT_LT(tenth * 30.0f * 10.0f, 3.0f);

  for (const Tagged nm : {Empty(), Integer(0)}) {
    for (const SpeedCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "nm " << Describe(nm) << ", X " << c.x << ", Y " << c.y);
      RunningBackwardAtFrame9(nm).ApplyTo(window);
      window.Picture1_MouseMove(0, 0, c.x, c.y);
      WindowState expected = RunningBackwardAtFrame9(nm);
      expected.k = Single(c.k);
      EXPECT_STATE(State(), expected);
    }
  }
  EXPECT_TRUE(fake.calls().empty());
}

TEST_F(MouseMoveTest, ProductBeyondSinglePrecisionRaisesBeforeTheDelayCountIsWritten) {
  const float infinity = std::numeric_limits<float>::infinity();
  struct FaultCase {
    float x, y;
  };
  const FaultCase cases[] = {{1e30f, 1e30f}, {-1e30f, 1e30f}, {infinity, 0.0f}};
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "X " << c.x << ", Y " << c.y);
    RunningBackwardAtFrame9(Empty()).ApplyTo(window);
    EXPECT_THAT([&] { window.Picture1_MouseMove(0, 0, c.x, c.y); },
                RaisesRunTimeError(RunTimeErrorCode::Overflow));
    EXPECT_STATE(State(), RunningBackwardAtFrame9(Empty()));
  }
}

TEST_F(MouseMoveTest, InHoldModeAMovementWritesAStepByTheChangeOfY) {
  struct StepCase {
    Tagged yyyBefore;
    float y;
    std::int16_t command;
  };
  const StepCase cases[] = {
      {Empty(), 0.0f, 2},         {Empty(), 12.0f, 2},       {Empty(), -0.5f, -2},
      {Single(10.0f), 10.0f, 2},  {Single(10.0f), 10.5f, 2}, {Single(10.0f), 9.5f, -2},
      {Single(10.0f), -3.0f, -2}, {Single(-3.0f), -2.0f, 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yyy " << Describe(c.yyyBefore) << ", Y " << c.y);
    WindowState before = RunningBackwardAtFrame9(Integer(1));
    before.yyy = c.yyyBefore;
    before.ApplyTo(window);
    window.Picture1_MouseMove(0, 0, 5.0f, c.y);
    WindowState expected = before;
    expected.k = Integer(10000);
    expected.n = Integer(c.command);
    expected.yyy = Single(c.y);
    EXPECT_STATE(State(), expected);
  }
  EXPECT_TRUE(fake.calls().empty());
}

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
