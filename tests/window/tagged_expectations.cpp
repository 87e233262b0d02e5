// Printing and exact comparison of tagged values for the tests.
#include "tests/window/tagged_expectations.h"

#include <bit>
#include <iomanip>
#include <sstream>

namespace quenvale {

void PrintTo(const Tagged& value, std::ostream* os) {
  *os << testing::Describe(value);
}

}  // namespace quenvale

namespace quenvale::testing {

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
      out << "Single " << std::setprecision(17) << value.AsSingle();
      break;
    case TaggedType::Double:
      out << "Double " << std::setprecision(17) << value.AsDouble();
      break;
    case TaggedType::Boolean:
      out << "Boolean " << (value.AsBoolean() ? "true" : "false");
      break;
    case TaggedType::Text:
      out << "Text code " << static_cast<int>(value.AsText());
      break;
  }
  return out.str();
}

bool SameTagged(const Tagged& a, const Tagged& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case TaggedType::Empty:
      return true;
    case TaggedType::Integer:
      return a.AsInteger() == b.AsInteger();
    case TaggedType::Long:
      return a.AsLong() == b.AsLong();
    case TaggedType::Single:
      return std::bit_cast<std::uint32_t>(a.AsSingle()) ==
             std::bit_cast<std::uint32_t>(b.AsSingle());
    case TaggedType::Double:
      return std::bit_cast<std::uint64_t>(a.AsDouble()) ==
             std::bit_cast<std::uint64_t>(b.AsDouble());
    case TaggedType::Boolean:
      return a.AsBoolean() == b.AsBoolean();
    case TaggedType::Text:
      return a.AsText() == b.AsText();
  }
  return false;
}

::testing::AssertionResult AssertSameTagged(const char* actualText, const char* expectedText,
                                            const Tagged& actual, const Tagged& expected) {
  if (SameTagged(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << Describe(actual) << ", expected "
                                       << expectedText << " = " << Describe(expected);
}

}  // namespace quenvale::testing
