// A snapshot of the ten window variables, to set a state in one go and to compare all of them.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/situation_values.h"
#include "tests/window/tagged_expectations.h"
#include "window/animation_window.h"

namespace quenvale::testing {

// In the window's declaration order, so that designated initialisers read like the class.
struct WindowState {
  Tagged k{}, l{}, m{}, mm{}, n{}, m1{}, mm1{}, n1{}, nm{}, yyy{};

  static WindowState Of(const TorvanBrisel& window);
  void ApplyTo(TorvanBrisel& window) const;
};

// The state at the end of the first pass after an undisturbed start.
WindowState AfterFirstPass();

// Running backward at frame 9 at the start delay, other values in the copies, a last Y of 4.5,
// and hold mode as given: a value in every variable, none of them what a handler writes, so
// that a stray write shows.
WindowState RunningBackwardAtFrame9(Tagged holdMode);

// The shared tables' values as the window holds them: empty, or an Integer.
Tagged AsTagged(const Whole16& value);
// `state` with the variables of a click replaced by these.
WindowState WithClickVariables(WindowState state, const ClickVariables& variables);

// Names every variable that differs.
::testing::AssertionResult AssertSameState(const char* actualText, const char* expectedText,
                                           const WindowState& actual, const WindowState& expected);

}  // namespace quenvale::testing

#define EXPECT_STATE(actual, expected) \
  EXPECT_PRED_FORMAT2(::quenvale::testing::AssertSameState, actual, expected)
