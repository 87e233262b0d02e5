// Snapshots of the window variables.
#include "tests/window/window_state.h"

namespace quenvale::testing {

namespace {

// Pairs a variable's name with its place in both the snapshot and the window, so Of, ApplyTo and
// AssertSameState all walk one table.
struct Member {
  const char* name;
  Tagged WindowState::*inState;
  Tagged TorvanBrisel::*inWindow;
};

// A variable left out of this table is never copied in either direction and never compared.
constexpr Member kMembers[] = {
    {"k", &WindowState::k, &TorvanBrisel::k},       {"l", &WindowState::l, &TorvanBrisel::l},
    {"m", &WindowState::m, &TorvanBrisel::m},       {"mm", &WindowState::mm, &TorvanBrisel::mm},
    {"n", &WindowState::n, &TorvanBrisel::n},       {"m1", &WindowState::m1, &TorvanBrisel::m1},
    {"mm1", &WindowState::mm1, &TorvanBrisel::mm1}, {"n1", &WindowState::n1, &TorvanBrisel::n1},
    {"nm", &WindowState::nm, &TorvanBrisel::nm},    {"yyy", &WindowState::yyy, &TorvanBrisel::yyy},
};

}  // namespace

WindowState WindowState::Of(const TorvanBrisel& window) {
  WindowState state;
  // Each variable is copied by member pointer, so the snapshot holds its own Tagged values rather
  // than references into the window.
  for (const Member& member : kMembers) state.*member.inState = window.*member.inWindow;
  return state;
}

void WindowState::ApplyTo(TorvanBrisel& window) const {
  for (const Member& member : kMembers) window.*member.inWindow = this->*member.inState;
}

WindowState AfterFirstPass() {
  // The seven variables not named keep their default Tagged.
  return WindowState{.k = Long(1000000), .l = Integer(1), .n = Integer(1)};
}

WindowState RunningBackwardAtFrame9(Tagged holdMode) {
  return {.k = Long(1000000),
          .l = Integer(9),
          .m = Integer(1),
          .mm = Integer(0),
          .n = Integer(1),
          .m1 = Integer(0),
          .mm1 = Integer(1),
          .n1 = Integer(-1),
          .nm = holdMode,
          .yyy = Single(4.5f)};
}

// An empty table value becomes a default Tagged; a present one becomes an Integer of that value.
Tagged AsTagged(const Whole16& value) {
  return value ? Tagged::Integer(*value) : Tagged();
}

// k, l and yyy keep whatever `state` already held; only the seven click variables are overwritten.
WindowState WithClickVariables(WindowState state, const ClickVariables& variables) {
  state.n = AsTagged(variables.n);
  state.m = AsTagged(variables.m);
  state.mm = AsTagged(variables.mm);
  state.n1 = AsTagged(variables.n1);
  state.m1 = AsTagged(variables.m1);
  state.mm1 = AsTagged(variables.mm1);
  state.nm = AsTagged(variables.nm);
  return state;
}

::testing::AssertionResult AssertSameState(const char* actualText, const char* expectedText,
                                           const WindowState& actual, const WindowState& expected) {
  std::string differences;
  for (const Member& member : kMembers) {
    const Tagged& got = actual.*member.inState;
    const Tagged& want = expected.*member.inState;
    if (!Identical(got, want)) {
      differences += std::string("\n  ") + member.name + " is " + Describe(got) + ", expected " +
                     Describe(want);
    }
  }
  // Success only when no variable differed. Otherwise the message lists each differing variable on
  // its own indented line, for example "l is …, expected …".
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualText << " differs from " << expectedText << ":" << differences;
}

}  // namespace quenvale::testing
