// Activate: filling the frame list, the start state, the first pass, and what input during the
// fill leaves behind.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

using StartTest = WindowTest;

TEST_F(StartTest, ShowsImage1ThenTakesTheOthersEachFollowedByOneEventRun) {
  Start();
  // No event run between taking Image1, showing it and taking Image2; the first pass shows Image2.
  EXPECT_EQ(fake.calls(), StartCalls());
}

TEST_F(StartTest, FirstPassRunsForwardFromEmptyIndexAtTheStartDelay) {
  Start();
  // n = 1 and k = Long 1000000; l went from empty to 1, m and mm are still empty.
  EXPECT_STATE(State(), AfterFirstPass());
  ASSERT_EQ(fake.shownHolders(), (std::vector<int>{1, 2}));
}

TEST_F(StartTest, FrameListHoldsTheHoldersOwnPicturesInNameOrder) {
  StartQuick();
  Passes(kImageHolderCount);
  const std::vector<int>& shown = fake.shownHolders();
  ASSERT_EQ(shown.size(), 2u + kImageHolderCount);
  // From the first pass on: Image2, Image3, ..., Image24, Image1, Image2.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], 1 + static_cast<int>(i) % kImageHolderCount) << "show number " << i;
  }
}

TEST_F(StartTest, FailingShowOfTheFirstFrameRaisesBeforeAnythingElse) {
  fake.SetShowFails(true);
  fake.StopAfterRun(kFirstPassRun);  // so that a start which went on fails instead of looping
  EXPECT_THAT([&] { window.Activate(); }, RaisesRunTimeError(RunTimeErrorCode::MethodFailed));
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{TakeCall(1), "show failed"}));
  EXPECT_STATE(State(), WindowState{});
}

struct FillInputCase {
  const char* name;
  std::vector<std::pair<int, InputEvent>> input;  // event run of the fill, input
  WindowState atFirstPass;
  friend void PrintTo(const FillInputCase& c, std::ostream* os) { *os << c.name; }
};

WindowState StartStateWith(WindowState changes) {
  WindowState state = AfterFirstPass();
  state.nm = changes.nm;
  state.n1 = changes.n1;
  state.mm1 = changes.mm1;
  state.m1 = changes.m1;
  state.yyy = changes.yyy;
  return state;
}

class FillInputTest : public WindowTest, public ::testing::WithParamInterface<FillInputCase> {};

TEST_P(FillInputTest, LeavesOnlyHoldModeItsCopiesAndYyy) {
  for (const auto& [run, event] : GetParam().input) fake.QueueForRun(run, event);
  Start();
  EXPECT_STATE(State(), GetParam().atFirstPass);
  EXPECT_EQ(fake.calls(), StartCalls());
}

INSTANTIATE_TEST_SUITE_P(
    Fill, FillInputTest,
    ::testing::Values(FillInputCase{"CommandKeysAreOverwritten",
                                    {{1, Key('-')}, {9, Key('/')}, {23, Key('+')}},
                                    AfterFirstPass()},
                      FillInputCase{"PointerSpeedIsOverwritten",
                                    {{1, Move(14.882802f, 29.84375f)}, {23, Move(0.0f, 0.0f)}},
                                    AfterFirstPass()},
                      FillInputCase{"ClickEntersHoldModeWithEmptyCopies",
                                    {{3, kClick}},
                                    StartStateWith({.nm = Integer(1)})},
                      FillInputCase{"ClickSavesTheCommandOfAnEarlierKey",
                                    {{2, Key('-')}, {4, kClick}},
                                    StartStateWith({.n1 = Integer(-1), .nm = Integer(1)})},
                      FillInputCase{"SecondClickLeavesHoldModeAndKeepsTheCopies",
                                    {{2, Key('*')}, {3, kClick}, {3, Key('-')}, {5, kClick}},
                                    StartStateWith({.n1 = Integer(2), .nm = Integer(0)})},
                      FillInputCase{"HoldModeMovementKeepsItsY",
                                    {{3, kClick}, {4, Move(3.0f, 7.5f)}},
                                    StartStateWith({.nm = Integer(1), .yyy = Single(7.5f)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartTest, SecondActivationDuringTheFillReturnsAndChangesNothing) {
  fake.QueueForRun(5, kActivate);
  fake.QueueForRun(kFirstPassRun - 1, kActivate);
  Start();
  EXPECT_EQ(fake.calls(), StartCalls());
  EXPECT_STATE(State(), AfterFirstPass());
}

TEST_F(StartTest, SecondActivationInTheFrameLoopReturnsAndChangesNothing) {
  fake.QueueForRun(kFirstPassRun, kActivate);
  Start();
  EXPECT_EQ(fake.calls(), StartCalls());
  EXPECT_STATE(State(), AfterFirstPass());

  const std::size_t mark = fake.calls().size();
  fake.StopAfterNextRun();  // so that a second start fails instead of looping
  window.Activate();
  EXPECT_TRUE(CallsSince(mark).empty());
  EXPECT_STATE(State(), AfterFirstPass());
}

}  // namespace
}  // namespace quenvale::testing
