// The delay at the end of every pass: a count up to k that writes nothing, then exactly one event
// run, whatever k holds.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

using FrameDelayTest = WindowTest;

TEST_F(FrameDelayTest, OneEventRunPerPassWhateverTheDelayCount) {
  Start();
  const std::vector<Tagged> delayCounts = {
      Long(1000000), Integer(10000),    Integer(0),  Single(0.0f),   Single(0.4f),
      Single(5.7f),  Single(13324.76f), Integer(-1), Single(-60.0f), Long(-1000000),
  };
  for (const Tagged& delayCount : delayCounts) {
    SCOPED_TRACE(Describe(delayCount));
    window.k = delayCount;
    const WindowState before = State();
    const std::size_t mark = fake.calls().size();
    const int run = fake.eventRuns() + 1;

    const int shown = Pass();

    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{ShowCall(shown), RunCall(run)}));
    WindowState expected = before;
    expected.l = Integer(static_cast<std::int16_t>(shown));
    EXPECT_STATE(State(), expected);  // the count writes nothing, k included
  }
}

TEST_F(FrameDelayTest, CountsBeforeItsEventRun) {
  StartQuick();
  // A delay count that the count cannot take fails in the count: the event run never comes.
  window.k = Text('x');
  fake.QueueForNextRun(Key('-'));
  const std::size_t mark = fake.calls().size();
  EXPECT_THAT([&] { window.FrameLoopPass(); }, RaisesRunTimeError(RunTimeErrorCode::TypeMismatch));
  EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{ShowCall(2)}));
  EXPECT_TAGGED(window.n, Integer(1));
}

}  // namespace
}  // namespace quenvale::testing
