// The command code is one slot: keys, hold-mode movements and the click that leaves hold mode all
// write it, and the last write of an event run is what the next pass applies.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

struct SlotCase {
  const char* name;
  bool inHoldMode;  // entered before this event run, with n = 1 and empty flags saved, yyy = 5
  std::vector<InputEvent> oneEventRun;
  Tagged command;  // n after the event run
  int shownNext;   // by the pass that applies it, from frame 2 running forward
  friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
};

class CommandSlotTest : public WindowTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(CommandSlotTest, LastWriteOfTheEventRunWins) {
  const SlotCase& c = GetParam();
  StartQuick();
  if (c.inHoldMode) {
    window.Picture1_Click();
    window.yyy = Single(5.0f);
  }
  EXPECT_EQ(Pass(c.oneEventRun), 2);
  EXPECT_TAGGED(window.n, c.command);
  EXPECT_EQ(Pass(), c.shownNext);
}

const InputEvent kDown = Move(1.0f, 9.0f);
const InputEvent kUp = Move(1.0f, 1.0f);

INSTANTIATE_TEST_SUITE_P(
    Writers, CommandSlotTest,
    ::testing::Values(
        SlotCase{"KeyThenHoldModeMovement", true, {Key('-'), kDown}, Integer(2), 3},
        SlotCase{"HoldModeMovementThenKey", true, {kDown, Key('-')}, Integer(-1), 0},
        SlotCase{"KeyThenLeavingClick", true, {Key('/'), kClick}, Integer(1), 3},
        SlotCase{"HoldModeMovementThenLeavingClick", true, {kUp, kClick}, Integer(1), 3},
        SlotCase{"LeavingClickThenKey", true, {kClick, Key('/')}, Integer(-2), 1},
        SlotCase{"LeavingClickThenMovementOnlySetsTheSpeed", true, {kClick, kUp}, Integer(1), 3},
        SlotCase{"EnteringClickThenMovement", false, {kClick, kUp}, Integer(2), 3},
        SlotCase{"KeyThenMovementOutsideHoldMode", false, {Key('-'), kDown}, Integer(-1), 0},
        SlotCase{"KeyThenEnteringClick", false, {Key('+'), kClick}, Integer(3), 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenvale::testing
