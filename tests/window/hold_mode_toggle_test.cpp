// The click that enters and leaves hold mode: what it saves, what it puts back, and how the
// animation goes on afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

struct ClickCase {
  const char* name;
  WindowState before;
  int clicks;  // one after another in one event run
  WindowState after;
  friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ClickTest : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, SavesTogglesAndRestores) {
  const ClickCase& c = GetParam();
  c.before.ApplyTo(window);
  for (int click = 0; click < c.clicks; ++click) window.Picture1_Click();
  EXPECT_STATE(State(), c.after);
  EXPECT_TRUE(fake.calls().empty());  // shows nothing
}

// Stepping in hold mode after entering it while running backward.
const WindowState kSteppedInHoldMode{.k = Integer(10000),
                                     .l = Integer(9),
                                     .m = Integer(0),
                                     .mm = Integer(0),
                                     .n = Integer(0),
                                     .m1 = Integer(1),
                                     .mm1 = Integer(0),
                                     .n1 = Integer(1),
                                     .nm = Integer(1),
                                     .yyy = Single(3.0f)};

WindowState With(WindowState state, auto change) {
  change(state);
  return state;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickTest,
    ::testing::Values(
        ClickCase{"FirstClickAfterTheStartSavesRunningWithEmptyFlags", AfterFirstPass(), 1,
                  With(AfterFirstPass(),
                       [](WindowState& s) {
                         s.n1 = Integer(1);
                         s.nm = Integer(1);
                       })},
        ClickCase{"SecondClickRestoresAndKeepsTheCopies", kSteppedInHoldMode, 1,
                  With(kSteppedInHoldMode,
                       [](WindowState& s) {
                         s.n = Integer(1);
                         s.m = Integer(1);
                         s.mm = Integer(0);
                         s.nm = Integer(0);
                       })},
        ClickCase{"ThirdClickOverwritesTheCopies",
                  With(kSteppedInHoldMode,
                       [](WindowState& s) {
                         s.nm = Integer(0);
                         s.n = Integer(3);
                         s.m = Integer(0);
                         s.mm = Integer(1);
                       }),
                  1,
                  With(kSteppedInHoldMode,
                       [](WindowState& s) {
                         s.n = s.n1 = Integer(3);
                         s.m = s.m1 = Integer(0);
                         s.mm = s.mm1 = Integer(1);
                         s.nm = Integer(1);
                       })},
        ClickCase{"TwoClicksFromEmptyEndAtZeroWithTheFirstClicksCopies", AfterFirstPass(), 2,
                  With(AfterFirstPass(),
                       [](WindowState& s) {
                         s.n1 = Integer(1);
                         s.nm = Integer(0);
                       })},
        ClickCase{"EmptyCopiesAreRestoredEmpty",
                  WindowState{.k = Integer(10000),
                              .l = Integer(4),
                              .m = Integer(0),
                              .mm = Integer(0),
                              .n = Integer(0),
                              .nm = Integer(1),
                              .yyy = Single(2.0f)},
                  1,
                  WindowState{
                      .k = Integer(10000), .l = Integer(4), .nm = Integer(0), .yyy = Single(2.0f)}},
        ClickCase{"PendingCommandIsSavedAndStaysPending",
                  With(AfterFirstPass(), [](WindowState& s) { s.n = Integer(-2); }), 1,
                  With(AfterFirstPass(),
                       [](WindowState& s) {
                         s.n = s.n1 = Integer(-2);
                         s.nm = Integer(1);
                       })}),
    [](const auto& info) { return std::string(info.param.name); });

using HoldModeTest = WindowTest;

TEST_F(HoldModeTest, EnteringKeepsRunningForwardAtTheStartDelay) {
  Start();
  EXPECT_EQ(Play({{kClick}, {}, {}}), (std::vector<int>{2, 3, 4}));
  EXPECT_TAGGED(window.k, Long(1000000));
}

TEST_F(HoldModeTest, PendingRunForwardIsAppliedOnEntryAndAgainOnLeaving) {
  StartQuick();
  EXPECT_EQ(Play({{Key('+'), kClick}, {}, {kClick}, {}, {}}), (std::vector<int>{2, 4, 5, 7, 8}));
}

TEST_F(HoldModeTest, KeyCommandInHoldModeIsUndoneByLeaving) {
  StartQuick();
  EXPECT_EQ(Play({{kClick}, {Key('-')}, {kClick}, {}, {}}), (std::vector<int>{2, 3, 1, 2, 3}));
  EXPECT_TAGGED(window.m, Empty());
  EXPECT_TAGGED(window.mm, Empty());
}

TEST_F(HoldModeTest, KeyCommandJustBeforeTheLeavingClickIsNeverApplied) {
  StartQuick();
  EXPECT_EQ(Play({{kClick}, {Key('/'), kClick}, {}}), (std::vector<int>{2, 3, 4}));
}

TEST_F(HoldModeTest, RunningBackwardResumesFromTheFrameSteppedTo) {
  StartQuick();
  EXPECT_EQ(Play({{Key('-')},
                  {kClick},
                  {Move(5.0f, 10.0f)},
                  {Move(5.0f, 12.0f)},
                  {Move(5.0f, 13.0f)},
                  {kClick},
                  {},
                  {}}),
            (std::vector<int>{2, 0, 23, 23, 0, 1, 0, 23}));
}

TEST_F(HoldModeTest, ClickDuringTheFillThenOneAfterTheStartStandsStillUntilAKey) {
  fake.QueueForRun(3, kClick);
  StartQuick();
  EXPECT_EQ(Play({{kClick}, {}, {Key('*')}, {}, {Key('+')}, {}, {}}),
            (std::vector<int>{2, 2, 2, 3, 3, 5, 6}));
}

TEST_F(HoldModeTest, SteppingInALaterHoldModeIsLostAgainOnLeaving) {
  fake.QueueForRun(3, kClick);
  StartQuick();
  // Leave (n empty), enter again, step forward twice, leave: n is put back empty again.
  EXPECT_EQ(Play({{kClick}, {kClick}, {Move(1.0f, 1.0f)}, {Move(1.0f, 2.0f)}, {kClick}, {}}),
            (std::vector<int>{2, 2, 2, 3, 4, 4}));
  EXPECT_TAGGED(window.n, Empty());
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
