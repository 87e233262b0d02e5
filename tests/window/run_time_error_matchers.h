// A gmock matcher for a call that must raise the window's run-time error with a given code.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "window/run_time_error.h"

namespace quenvale {
// gtest names the code in a failure message through this, rather than dumping its bytes.
inline void PrintTo(RunTimeErrorCode code, std::ostream* os) {
  *os << "run-time error " << static_cast<int>(code);
}
}  // namespace quenvale

namespace quenvale::testing {

// For EXPECT_THAT([&] { ... }, RaisesRunTimeError(code)). The code tells a failed platform call
// from an overflow or a bad argument, which the exception type alone cannot.
inline auto RaisesRunTimeError(RunTimeErrorCode code) {
  return ::testing::Throws<RunTimeError>(
      ::testing::Property("code", &RunTimeError::code, ::testing::Eq(code)));
}

}  // namespace quenvale::testing
