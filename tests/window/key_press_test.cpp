// Key presses: the seven command characters, every other code, Esc, and keys in hold mode. How
// several keys in one event run meet in the single command slot is in the shared table of played
// situations (tests/support/play_situations.h), run by the frame loop's tests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/window_fixture.h"

namespace quenvale::testing {
namespace {

using KeyPressTest = WindowTest;

// Each command character is pressed on the same running-backward state at frame 9, and the only
// difference expected afterwards is n, set to that character's code; several characters share a
// code, as '+' and ',' both give 3 and '*', ' ' and '.' all give 2.
TEST_F(KeyPressTest, CommandCharactersWriteTheirCodeAndNothingElse) {
  struct KeyCase {
    char character;
    std::int16_t command;
  };
  const KeyCase cases[] = {{'-', -1}, {'+', 3}, {',', 3}, {'/', -2}, {'*', 2}, {' ', 2}, {'.', 2}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.character << "'");
    // The state is put back before every press, so a write left by one character cannot hide or
    // fake the result of the next.
    RunningBackwardAtFrame9(Integer(1)).ApplyTo(window);
    window.Picture1_KeyPress(static_cast<std::int16_t>(c.character));
    WindowState expected = RunningBackwardAtFrame9(Integer(1));
    expected.n = Integer(c.command);
    EXPECT_STATE(State(), expected);
  }
  EXPECT_TRUE(fake.calls().empty());
}

// Every code from 0 to 255 other than Esc and the seven command characters must leave the whole
// state as it was, and that is tried with a pending command of -2, of 3 and with n empty, so that
// a key which clears or overwrites n shows up.
TEST_F(KeyPressTest, EveryOtherCodeLeavesEvenAPendingCommand) {
  for (const Tagged pending : {Integer(-2), Integer(3), Empty()}) {
    WindowState state = RunningBackwardAtFrame9(Integer(1));
    state.n = pending;
    for (int code = 0; code <= 255; ++code) {
      if (code == kEscapeCode || code == '-' || code == '+' || code == ',' || code == '/' ||
          code == '*' || code == ' ' || code == '.') {
        continue;
      }
      // Reapplied before each code, so each comparison covers one press on its own.
      state.ApplyTo(window);
      window.Picture1_KeyPress(static_cast<std::int16_t>(code));
      EXPECT_STATE(State(), state) << "code " << code;
    }
  }
  EXPECT_TRUE(fake.calls().empty());
}

// Codes -1 and 256 lie outside 0 to 255 and have no character, so the press raises
// InvalidProcedureCall; n still holding -1 afterwards shows the raise comes before the command
// slot is written.
TEST_F(KeyPressTest, CodeWithoutACharacterRaisesAndLeavesTheCommand) {
  for (std::int16_t code : {std::int16_t{-1}, std::int16_t{256}}) {
    window.n = Integer(-1);
    EXPECT_THAT([&] { window.Picture1_KeyPress(code); },
                RaisesRunTimeError(RunTimeErrorCode::InvalidProcedureCall))
        << "code " << code;
    EXPECT_TAGGED(window.n, Integer(-1));
  }
}

// Esc calls "cls" and then "end", in that order, and leaves by throwing ProgramEnded, while n
// keeps the 3 that was pending.
TEST_F(KeyPressTest, EscClearsThenEndsWithoutWritingTheCommand) {
  RunningBackwardAtFrame9(Integer(1)).ApplyTo(window);
  window.n = Integer(3);
  EXPECT_THROW(window.Picture1_KeyPress(kEscapeCode), ProgramEnded);
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"cls", "end"}));
  EXPECT_TAGGED(window.n, Integer(3));
}

// With nm set to 1 the keys still change the frames shown as they do outside hold mode, and after
// the play nm is still 1 and k is Integer 0: the keys touch neither.
TEST_F(KeyPressTest, KeysInHoldModeWorkAsOutsideIt) {
  StartQuick();
  window.nm = Integer(1);
  EXPECT_EQ(Play({{Key('-')}, {}, {Key('*')}, {}}), (std::vector<int>{2, 0, 23, 23}));
  EXPECT_TAGGED(window.nm, Integer(1));
  EXPECT_TAGGED(window.k, Integer(0));
}

}  // namespace
}  // namespace quenvale::testing
