// The window-under-test harness.
#include "tests/window/window_fixture.h"

namespace quenvale::testing {

// Frame indices count from 0 but the recorded text counts from 1, so ShowCall(0) yields "show 1".
std::string ShowCall(int frame) {
  return "show " + std::to_string(frame + 1);
}
std::string RunCall(int eventRun) {
  return "run " + std::to_string(eventRun);
}
std::string TakeCall(int holderNumber) {
  return "take " + std::to_string(holderNumber);
}

// The fill takes holder 1 and shows frame 0 first. Each later holder is then taken before the
// event run numbered one lower, so holder 2 is followed by run 1. The list closes with frame 1
// shown and the first pass's run.
std::vector<std::string> StartCalls() {
  std::vector<std::string> calls{TakeCall(1), ShowCall(0)};
  for (int holder = 2; holder <= kImageHolderCount; ++holder) {
    calls.push_back(TakeCall(holder));
    calls.push_back(RunCall(holder - 1));
  }
  calls.push_back(ShowCall(1));
  calls.push_back(RunCall(kFirstPassRun));
  return calls;
}

void WindowTest::Start() {
  // Activate does not return by itself here. The fake ends it with ScriptFinished, and the
  // assertion checks that the script reached the first pass's run rather than stopping earlier.
  fake.StopAfterRun(kFirstPassRun);
  EXPECT_THROW(window.Activate(), ScriptFinished);
  ASSERT_EQ(fake.eventRuns(), kFirstPassRun);
}

void WindowTest::StartQuick() {
  Start();
  window.k = Integer(0);
}

int WindowTest::Pass(const std::vector<InputEvent>& input) {
  // Input is queued before the pass so it arrives in that pass's own event run.
  for (const InputEvent& event : input) fake.QueueForNextRun(event);
  window.FrameLoopPass();
  return fake.lastShownFrame();
}

std::vector<int> WindowTest::Play(const std::vector<std::vector<InputEvent>>& inputPerPass) {
  std::vector<int> shown;
  for (const auto& input : inputPerPass) shown.push_back(Pass(input));
  return shown;
}

std::vector<int> WindowTest::Passes(int count) {
  // Each of the `count` inner vectors is empty, so no pass gets any input.
  return Play(std::vector<std::vector<InputEvent>>(count));
}

std::vector<std::string> WindowTest::CallsSince(std::size_t mark) const {
  const auto& calls = fake.calls();
  // `mark` must not exceed the number of calls recorded; it is normally taken from
  // fake.calls().size() before acting.
  return {calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end()};
}

}  // namespace quenvale::testing
