// The key commands as a viewer types them: stopping, stepping, running either way, and keys that
// are no command.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_on_screen.h"

namespace quenvale::e2e {
namespace {

using KeyCommandsTest = ProgramOnScreen;

TEST_F(KeyCommandsTest, SlashStopsThenEachStepKeyMovesExactlyOneFrame) {
  Key("slash");
  const std::optional<int> stopped = WaitUntilStill();
  ASSERT_TRUE(stopped);
  // Long enough for the running animation to have shown dozens of frames.
  ASSERT_EQ(HeldFrame(*stopped, seconds(2)), stopped);

  struct KeyStep {
    const char* keysym;
    int by;
  };
  // The keypad's keys give the same characters, so the same commands.
  const KeyStep steps[] = {{"asterisk", 1},   {"space", 1},     {"period", 1},   {"slash", -1},
                           {"slash", -1},     {"period", 1},    {"asterisk", 1}, {"KP_Multiply", 1},
                           {"KP_Divide", -1}, {"KP_Decimal", 1}};
  int frame = *stopped;
  for (const KeyStep& step : steps) {
    SCOPED_TRACE(step.keysym);
    Key(step.keysym);
    const int expected = FrameAfter(frame, step.by);
    ASSERT_EQ(WaitForFrame(expected), expected);
    ASSERT_EQ(HeldFrame(expected), expected);
    frame = expected;
  }
}

// A key that yields no command character, or no character at all, leaves the stopped animation
// where it stands; the step key after it still moves one frame, so it was not swallowed either.
TEST_F(KeyCommandsTest, KeysThatAreNoCommandChangeNothing) {
  Key("slash");
  std::optional<int> frame = WaitUntilStill();
  ASSERT_TRUE(frame);
  for (const char* keysym :
       {"a", "7", "Return", "BackSpace", "Tab", "equal", "shift+A", "F1", "Left", "ctrl+a"}) {
    SCOPED_TRACE(keysym);
    Key(keysym);
    ASSERT_EQ(HeldFrame(*frame), frame);
    Key("asterisk");
    const int next = FrameAfter(*frame, 1);
    ASSERT_EQ(WaitForFrame(next), next);
    frame = next;
  }
}

TEST_F(KeyCommandsTest, MinusRunsBackwardAndPlusOrCommaForwardAgain) {
  struct RunKey {
    const char* keysym;
    bool backward;
  };
  for (const RunKey& key :
       {RunKey{"minus", true}, RunKey{"plus", false}, RunKey{"minus", true}, RunKey{"comma", false},
        RunKey{"KP_Subtract", true}, RunKey{"KP_Add", false}}) {
    SCOPED_TRACE(key.keysym);
    Key(key.keysym);
    const RunSample run = SampleRun();
    EXPECT_TRUE(key.backward ? RanBackward(run) : RanForward(run)) << ::testing::PrintToString(run);
  }
}

}  // namespace
}  // namespace quenvale::e2e
