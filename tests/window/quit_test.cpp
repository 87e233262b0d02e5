// Quitting by Esc or a double-click: clear, then end, from inside the event run, in any state and
// during the fill; a pending command is never applied.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

struct QuitCase {
  const char* name;
  std::vector<InputEvent> before;  // earlier input of the quitting event run
  InputEvent quit;
  Tagged pendingCommand;  // n as the quit leaves it
  friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class QuitInTheLoopTest : public WindowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitInTheLoopTest, ClearsThenEndsWithTheLastFrameOnScreen) {
  const QuitCase& c = GetParam();
  StartQuick();
  Pass({Key('/')});  // the pass below steps back to frame 1 and stops there
  std::vector<InputEvent> input = c.before;
  input.push_back(c.quit);
  for (const InputEvent& event : input) fake.QueueForNextRun(event);
  const std::size_t mark = fake.calls().size();

  EXPECT_THROW(window.FrameLoopPass(), ProgramEnded);

  EXPECT_EQ(CallsSince(mark),
            (std::vector<std::string>{ShowCall(1), RunCall(kFirstPassRun + 2), "cls", "end"}));
  EXPECT_EQ(fake.lastShownFrame(), 1);
  EXPECT_TAGGED(window.n, c.pendingCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitInTheLoopTest,
    ::testing::Values(QuitCase{"DoubleClickWhileStopped", {}, kDoubleClick, Integer(0)},
                      QuitCase{"EscWhileStopped", {}, kEscape, Integer(0)},
                      QuitCase{
                          "DoubleClickAfterACommandKey", {Key('-')}, kDoubleClick, Integer(-1)},
                      QuitCase{"EscAfterACommandKey", {Key('+')}, kEscape, Integer(3)},
                      QuitCase{"DoubleClickAfterAHoldModeMovement",
                               {kClick, Move(2.0f, 8.0f)},
                               kDoubleClick,
                               Integer(2)},
                      QuitCase{"EscInHoldMode", {kClick}, kEscape, Integer(0)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FillQuitCase {
  const char* name;
  int eventRun;
  InputEvent quit;
  friend void PrintTo(const FillQuitCase& c, std::ostream* os) { *os << c.name; }
};

class QuitDuringTheFillTest : public WindowTest,
                              public ::testing::WithParamInterface<FillQuitCase> {};

TEST_P(QuitDuringTheFillTest, EndsBeforeTheFirstPass) {
  const FillQuitCase& c = GetParam();
  fake.QueueForRun(c.eventRun, Key('-'));
  fake.QueueForRun(c.eventRun, c.quit);
  fake.StopAfterRun(kFirstPassRun);  // so that a quit which did not end fails instead of looping

  EXPECT_THROW(window.Activate(), ProgramEnded);

  // The calls of the start up to that event run, then the quit; nothing more is taken or shown.
  std::vector<std::string> expected = StartCalls();
  expected.resize(2 + 2 * static_cast<std::size_t>(c.eventRun));
  expected.push_back("cls");
  expected.push_back("end");
  EXPECT_EQ(fake.calls(), expected);
  EXPECT_EQ(fake.shownHolders(), (std::vector<int>{1}));
  EXPECT_TAGGED(window.n, Integer(-1));  // never applied, and no start state over it
  EXPECT_TAGGED(window.k, Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitDuringTheFillTest,
    ::testing::Values(FillQuitCase{"EscInTheFirstEventRun", 1, kEscape},
                      FillQuitCase{"DoubleClickInTheFirstEventRun", 1, kDoubleClick},
                      FillQuitCase{"EscMidway", 12, kEscape},
                      FillQuitCase{"DoubleClickInTheLastEventRun", 23, kDoubleClick}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc and the double-click share the quit sequence, so a failing clear stops both alike.
struct FailingClearCase {
  const char* name;
  void (*quit)(TorvanBrisel& window);
  friend void PrintTo(const FailingClearCase& c, std::ostream* os) { *os << c.name; }
};

class QuitWithAFailingClearTest : public WindowTest,
                                  public ::testing::WithParamInterface<FailingClearCase> {};

TEST_P(QuitWithAFailingClearTest, RaisesAndNeitherEndsNorWrites) {
  fake.SetClsFails(true);
  const WindowState before = RunningBackwardAtFrame9(Integer(1));
  before.ApplyTo(window);
  EXPECT_THAT([&] { GetParam().quit(window); }, RaisesRunTimeError(RunTimeErrorCode::MethodFailed));
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"cls failed"}));
  EXPECT_STATE(State(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, QuitWithAFailingClearTest,
    ::testing::Values(
        FailingClearCase{"Esc", [](TorvanBrisel& w) { w.Picture1_KeyPress(kEscapeCode); }},
        FailingClearCase{"DoubleClick", [](TorvanBrisel& w) { w.Picture1_DblClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenvale::testing
