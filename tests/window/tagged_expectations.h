// Short builders for tagged values and a gtest check that compares type and payload exactly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "window/tagged_value.h"

namespace quenvale {
// gtest prints tagged values in failure messages through this.
void PrintTo(const Tagged& value, std::ostream* os);
}  // namespace quenvale

namespace quenvale::testing {

inline Tagged Empty() {
  return Tagged();
}
inline Tagged Integer(std::int16_t value) {
  return Tagged::Integer(value);
}
inline Tagged Long(std::int32_t value) {
  return Tagged::Long(value);
}
inline Tagged Single(float value) {
  return Tagged::Single(value);
}
inline Tagged Boolean(bool value) {
  return Tagged::Boolean(value);
}
inline Tagged Text(unsigned char character) {
  return Tagged::Text(character);
}

std::string Describe(const Tagged& value);

// Passes when the two are Identical: same type and same payload, Singles and Doubles bit for bit,
// so 0 and -0 differ. Identical has a test of its own, since every check here rests on it.
::testing::AssertionResult AssertSameTagged(const char* actualText, const char* expectedText,
                                            const Tagged& actual, const Tagged& expected);

}  // namespace quenvale::testing

#define EXPECT_TAGGED(actual, expected) \
  EXPECT_PRED_FORMAT2(::quenvale::testing::AssertSameTagged, actual, expected)
