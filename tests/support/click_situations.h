// Worked situations of the click that enters and leaves hold mode: what it saves, what it puts
// back. The window tests and the reference model's tests both run this one table.
#pragma once

#include <ostream>
#include <vector>

#include "tests/support/situation_values.h"

namespace quenvale::testing {

// Variables left out of a row are empty.
struct ClickSituation {
  const char* name;
  ClickVariables before;
  int clicks;  // one after another in one event run
  ClickVariables after;
  friend void PrintTo(const ClickSituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<ClickSituation>& ClickSituations() {
  // Stepping in hold mode after entering it while running backward.
  const ClickVariables steppedInHoldMode{
      .n = 0, .m = 0, .mm = 0, .n1 = 1, .m1 = 1, .mm1 = 0, .nm = 1};
  static const std::vector<ClickSituation> situations = {
      {"FirstClickAfterTheStartSavesRunningWithEmptyFlags",
       {.n = 1},
       1,
       {.n = 1, .n1 = 1, .nm = 1}},
      {"SecondClickRestoresAndKeepsTheCopies",
       steppedInHoldMode,
       1,
       {.n = 1, .m = 1, .mm = 0, .n1 = 1, .m1 = 1, .mm1 = 0, .nm = 0}},
      {"ThirdClickOverwritesTheCopies",
       {.n = 3, .m = 0, .mm = 1, .n1 = 1, .m1 = 1, .mm1 = 0, .nm = 0},
       1,
       {.n = 3, .m = 0, .mm = 1, .n1 = 3, .m1 = 0, .mm1 = 1, .nm = 1}},
      {"TwoClicksFromEmptyEndAtZeroWithTheFirstClicksCopies",
       {.n = 1},
       2,
       {.n = 1, .n1 = 1, .nm = 0}},
      {"TwoClicksPutAPendingCommandBack", {.n = -1}, 2, {.n = -1, .n1 = -1, .nm = 0}},
      {"EmptyCopiesAreRestoredEmpty", {.n = 0, .m = 0, .mm = 0, .nm = 1}, 1, {.nm = 0}},
      {"PendingCommandIsSavedAndStaysPending", {.n = -2}, 1, {.n = -2, .n1 = -2, .nm = 1}},
  };
  return situations;
}

}  // namespace quenvale::testing
