// Worked situations of a run of passes: input in the event run of each pass, and the frames the
// passes show. The window tests and the reference model's tests both run this one table.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/input_events.h"
#include "tests/support/situation_values.h"

namespace quenvale::testing {

// Each situation starts with an undisturbed start, whose first pass shows frame 1 running forward.
struct PlaySituation {
  const char* name;
  std::vector<InputEvent> duringFill;  // delivered in the first event run of the fill
  std::vector<std::vector<InputEvent>> inputPerPass;  // from the second pass on, after its frame
  std::vector<int> shown;                             // the frames of those passes
  // The command and flags after the last event run, where the situation is about them.
  std::optional<CommandAndFlags> atEnd{};
  friend void PrintTo(const PlaySituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<PlaySituation>& PlaySituations() {
  const std::vector<InputEvent> none;
  const std::vector<InputEvent> runBackward{Key('-')};
  const std::vector<InputEvent> runForward{Key('+')};
  const std::vector<InputEvent> stepBack{Key('/')};
  const std::vector<InputEvent> stepForward{Key('*')};
  static const std::vector<PlaySituation> situations = {
      // Commands given alone.
      {"MinusWhileRunningForwardAtFive",
       {},
       {none, none, none, runBackward, none, none, none, none, none},
       {2, 3, 4, 5, 3, 2, 1, 0, 23}},
      {"PlusWhileRunningBackwardAt22",
       {},
       {runBackward, none, none, runForward, none, none, none},
       {2, 0, 23, 22, 0, 1, 2}},
      {"PlusWhileRunningForwardIsAppliedAgain",
       {},
       {runForward, none, runForward, none, none},
       {2, 4, 5, 7, 8}},
      {"AfterRunBackwardThenRunForwardTheFlagsAreForward",
       {},
       {runBackward, runForward, none},
       {2, 0, 2},
       CommandAndFlags{1, 0, 1}},
      {"SlashAsFirstCommandAtSeven",
       {},
       {none, none, none, none, none, stepBack, none, none, none},
       {2, 3, 4, 5, 6, 7, 6, 6, 6}},
      {"SlashAfterPlusStopsThenStepsBack",
       {},
       {runForward, stepBack, none, none, stepBack, stepBack, none, none},
       {2, 4, 4, 4, 4, 3, 2, 2},
       CommandAndFlags{0, 0, 0}},
      {"SlashAfterMinusStopsThenStepsBack",
       {},
       {runBackward, stepBack, none, none, stepBack, stepBack, none, none},
       {2, 0, 0, 0, 0, 23, 22, 22}},
      {"StarAfterAStepMovesOneForwardPerPress",
       {},
       {stepBack, stepForward, stepForward, none, none},
       {2, 1, 2, 3, 3}},

      // Several keys in one event run: the last command key decides.
      {"MinusThenPlusInOneEventRunAppliesOnlyRunForward",
       {},
       {{Key('-'), Key('+')}, none, none},
       {2, 4, 5}},
      {"MinusThenSlashStepsBack", {}, {{Key('-'), Key('/')}, none, none}, {2, 1, 1}},
      {"SlashTwiceStepsBackOnce", {}, {{Key('/'), Key('/')}, none, none}, {2, 1, 1}},
      {"MinusThenALetterRunsBackward", {}, {{Key('-'), Key('q')}, none, none}, {2, 0, 23}},
      {"MinusThenEnterAndADigitRunsBackward",
       {},
       {{Key('-'), KeyCode(13), Key('7')}, none, none},
       {2, 0, 23}},
      {"SlashThenSpaceStepsForward", {}, {{Key('/'), Key(' ')}, none, none}, {2, 3, 3}},
      {"PeriodThenCommaRunsForward", {}, {{Key('.'), Key(',')}, none, none}, {2, 4, 5}},

      // Hold mode: entered and left by clicks, stepped by the pointer.
      {"PendingRunForwardIsAppliedOnEntryAndAgainOnLeaving",
       {},
       {{Key('+'), kClick}, none, {kClick}, none, none},
       {2, 4, 5, 7, 8}},
      {"KeyCommandInHoldModeIsUndoneByLeaving",
       {},
       {{kClick}, runBackward, {kClick}, none, none},
       {2, 3, 1, 2, 3},
       CommandAndFlags{1, kEmpty, kEmpty}},
      {"KeyCommandJustBeforeTheLeavingClickIsNeverApplied",
       {},
       {{kClick}, {Key('/'), kClick}, none},
       {2, 3, 4}},
      {"RunningBackwardResumesFromTheFrameSteppedTo",
       {},
       {runBackward,
        {kClick},
        {Move(5.0f, 10.0f)},
        {Move(5.0f, 12.0f)},
        {Move(5.0f, 13.0f)},
        {kClick},
        none,
        none},
       {2, 0, 23, 23, 0, 1, 0, 23}},
      // A click during the fill saves the command and flags while they are still empty.
      {"ClickAfterAClickDuringTheFillPutsBackEmptyValues",
       {kClick},
       {{kClick}, none, none},
       {2, 2, 2},
       CommandAndFlags{kEmpty, kEmpty, kEmpty}},
      {"ClickDuringTheFillThenOneAfterTheStartStandsStillUntilAKey",
       {kClick},
       {{kClick}, none, stepForward, none, runForward, none, none},
       {2, 2, 2, 3, 3, 5, 6}},
      {"SteppingInALaterHoldModeIsLostAgainOnLeaving",
       {kClick},
       {{kClick}, {kClick}, {Move(1.0f, 1.0f)}, {Move(1.0f, 2.0f)}, {kClick}, none},
       {2, 2, 2, 3, 4, 4},
       CommandAndFlags{kEmpty, kEmpty, kEmpty}},
  };
  return situations;
}

}  // namespace quenvale::testing
