// Worked situations of one pass of the frame loop: from a frame index, command and flags, which
// frame the pass shows and what it leaves. The window tests and the reference model's tests both
// run this one table.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/support/situation_values.h"

namespace quenvale::testing {

struct PassSituation {
  const char* name;
  std::int16_t l;  // at the start of the pass
  CommandAndFlags before;
  int shown;  // the frame the pass shows, which is l after it
  CommandAndFlags after;
  friend void PrintTo(const PassSituation& s, std::ostream* os) { *os << s.name; }
};

inline const std::vector<PassSituation>& PassSituations() {
  static const std::vector<PassSituation> situations = {
      {"RunBackwardMovesTwoBack", 5, {-1, kEmpty, kEmpty}, 3, {1, 1, 0}},
      {"RunBackwardAtZeroWraps", 0, {-1, 0, 1}, 22, {1, 1, 0}},
      {"RunBackwardAtOne", 1, {-1, kEmpty, kEmpty}, 23, {1, 1, 0}},
      {"RunForwardMovesTwoForward", 5, {3, kEmpty, kEmpty}, 7, {1, 0, 1}},
      {"RunForwardAt23Wraps", 23, {3, 1, 0}, 1, {1, 0, 1}},
      {"RunForwardAt22", 22, {3, kEmpty, kEmpty}, 0, {1, 0, 1}},
      {"StepBackFromStart", 7, {-2, kEmpty, kEmpty}, 6, {0, 0, 0}},
      {"StepBackAtZeroWraps", 0, {-2, 0, 0}, 23, {0, 0, 0}},
      {"StepBackAfterRunBackwardOnlyStops", 7, {-2, 1, 0}, 7, {0, 0, 0}},
      {"StepBackAfterRunForwardOnlyStops", 7, {-2, 0, 1}, 7, {0, 0, 0}},
      {"StepForwardFromStart", 7, {2, kEmpty, kEmpty}, 8, {0, 0, 0}},
      {"StepForwardAt23Wraps", 23, {2, 0, 0}, 0, {0, 0, 0}},
      {"StepForwardAfterRunBackwardOnlyStops", 7, {2, 1, 0}, 7, {0, 0, 0}},
      {"StepForwardAfterRunForwardOnlyStops", 0, {2, 0, 1}, 0, {0, 0, 0}},
      {"RunningAsFromStart", 5, {1, kEmpty, kEmpty}, 6, {1, kEmpty, kEmpty}},
      {"RunningForwardAt23Wraps", 23, {1, 0, 1}, 0, {1, 0, 1}},
      {"RunningBackward", 5, {1, 1, 0}, 4, {1, 1, 0}},
      {"RunningBackwardAtZeroWraps", 0, {1, 1, 0}, 23, {1, 1, 0}},
      {"StoppedAfterAStep", 5, {0, 0, 0}, 5, {0, 0, 0}},
      {"StoppedWithEmptyCommand", 5, {kEmpty, kEmpty, kEmpty}, 5, {kEmpty, kEmpty, kEmpty}},
  };
  return situations;
}

}  // namespace quenvale::testing
