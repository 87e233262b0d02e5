// Printing and exact comparison of tagged values for the tests.
#include "tests/window/tagged_expectations.h"

#include <iomanip>
#include <sstream>

namespace quenvale {

// Declared in namespace quenvale next to Tagged, so gtest finds it by argument-dependent lookup
// and prints values through Describe.
void PrintTo(const Tagged& value, std::ostream* os) {
  *os << testing::Describe(value);
}

}  // namespace quenvale

namespace quenvale::testing {

// The type is written before the payload, so Integer 1 and Long 1, which look alike as numbers,
// read differently in a failure message.
std::string Describe(const Tagged& value) {
  std::ostringstream out;
  switch (value.type()) {
    case TaggedType::Empty:
      out << "Empty";
      break;
    case TaggedType::Integer:
      out << "Integer " << value.AsInteger();
      break;
    case TaggedType::Long:
      out << "Long " << value.AsLong();
      break;
    case TaggedType::Single:
      // Seventeen significant digits show the stored float in full, for example 13324.7587890625,
      // where the default six would round it and hide a difference in the last bits.
      out << "Single " << std::setprecision(17) << value.AsSingle();
      break;
    case TaggedType::Double:
      out << "Double " << std::setprecision(17) << value.AsDouble();
      break;
    case TaggedType::Boolean:
      out << "Boolean " << (value.AsBoolean() ? "true" : "false");
      break;
    case TaggedType::Text:
      // The character goes out as its number, so NUL and other unprintable codes stay visible.
      out << "Text code " << static_cast<int>(value.AsText());
      break;
  }
  return out.str();
}

::testing::AssertionResult AssertSameTagged(const char* actualText, const char* expectedText,
                                            const Tagged& actual, const Tagged& expected) {
  // Identical rather than Equal: Integer 1 and Single 1.0 are Equal, but this check fails them.
  if (Identical(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << Describe(actual) << ", expected "
                                       << expectedText << " = " << Describe(expected);
}

}  // namespace quenvale::testing
