// The tagged-value operations the window is built on: types kept and widened, remainders,
// comparisons, truth values, index conversion and character texts.
#include "window/tagged_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/window/run_time_error_matchers.h"
#include "tests/window/tagged_expectations.h"

namespace quenvale::testing {
namespace {

// The list takes in every type and also Single -0.0, so a copy or assignment that dropped the sign
// bit or changed the type would fail the exact check.
TEST(TaggedValueTest, AssignmentAndCopyKeepValueAndType) {
  const std::vector<Tagged> values = {Empty(),
                                      Integer(-2),
                                      Long(1000000),
                                      Single(-0.0f),
                                      Boolean(true),
                                      Text('-'),
                                      Single(13324.7587890625f)};
  for (const Tagged& value : values) {
    SCOPED_TRACE(Describe(value));
    // Starting from Long 42 makes any type kept from before the assignment show.
    Tagged variable = Long(42);  // whatever it held before goes, type included
    variable = value;
    EXPECT_TAGGED(variable, value);
    const Tagged copy = variable;
    EXPECT_TAGGED(copy, value);
  }
}

// A default-constructed value has the Empty type.
TEST(TaggedValueTest, NewValueIsEmpty) {
  EXPECT_EQ(Tagged().type(), TaggedType::Empty);
}

struct IdentityCase {
  Tagged a, b;
  bool identical;
};

// EXPECT_TAGGED rests on Identical, so a fault that makes it too lenient would pass every check;
// this table is what catches one.
TEST(TaggedValueTest, IdenticalNeedsTheSameTypeAndTheSamePayloadBits) {
  // Identical compares payload bits, so this NaN is identical to itself even though float == says
  // otherwise.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const IdentityCase cases[] = {
      {Empty(), Empty(), true},
      {Empty(), Integer(0), false},
      {Integer(3), Integer(3), true},
      {Integer(3), Integer(4), false},
      {Integer(1), Long(1), false},
      {Long(70000), Long(70000), true},
      {Long(70000), Long(70001), false},
      {Single(1.5f), Single(1.5f), true},
      {Single(0.0f), Single(-0.0f), false},
      {Single(nan), Single(nan), true},
      {Single(1.0f), Tagged::Double(1.0), false},
      {Tagged::Double(16777217.0), Tagged::Double(16777217.0), true},
      {Tagged::Double(0.0), Tagged::Double(-0.0), false},
      {Boolean(true), Boolean(true), true},
      {Boolean(true), Boolean(false), false},
      {Boolean(true), Integer(-1), false},
      {Text('a'), Text('a'), true},
      {Text('a'), Text('b'), false},
  };
  // Each pair is tried in both orders, so a check that is not symmetric shows.
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(Describe(c.a) + " and " + Describe(c.b));
    EXPECT_EQ(Identical(c.a, c.b), c.identical);
    EXPECT_EQ(Identical(c.b, c.a), c.identical);
  }
}

using BinaryOperation = Tagged (*)(const Tagged&, const Tagged&);

struct ArithmeticCase {
  const char* what;
  BinaryOperation operation;
  Tagged a, b, expected;
};

// Empty counts as Integer 0 on either side and the result takes the wider type, so Integer plus
// Long gives Long 1000001; Mod keeps the sign of the dividend as C++ % does, so -25 mod 24 is -1
// and 5 mod -3 is 2.
TEST(TaggedValueTest, ArithmeticTakesTheWidestTypeWithEmptyAsIntegerZero) {
  const ArithmeticCase cases[] = {
      {"empty + 23", Add, Empty(), Integer(23), Integer(23)},
      {"5 + empty", Add, Integer(5), Empty(), Integer(5)},
      {"empty + empty", Add, Empty(), Empty(), Integer(0)},
      {"23 + 24, the largest dividend", Add, Integer(23), Integer(24), Integer(47)},
      {"1 - empty", Subtract, Integer(1), Empty(), Integer(1)},
      {"8 - 1", Subtract, Integer(8), Integer(1), Integer(7)},
      {"empty - 1", Subtract, Empty(), Integer(1), Integer(-1)},
      {"Integer + Long", Add, Integer(1), Long(1000000), Long(1000001)},
      {"Integer + Single", Add, Integer(1), Single(5.5f), Single(6.5f)},
      {"47 mod 24", Mod, Integer(47), Integer(24), Integer(23)},
      {"24 mod 24", Mod, Integer(24), Integer(24), Integer(0)},
      {"23 mod 24", Mod, Integer(23), Integer(24), Integer(23)},
      {"0 mod 24", Mod, Integer(0), Integer(24), Integer(0)},
      {"1 mod 2", Mod, Integer(1), Integer(2), Integer(1)},
      {"2 mod 2", Mod, Integer(2), Integer(2), Integer(0)},
      {"-5 mod 24 keeps the sign of a", Mod, Integer(-5), Integer(24), Integer(-5)},
      {"-25 mod 24", Mod, Integer(-25), Integer(24), Integer(-1)},
      {"5 mod -3 ignores the sign of b", Mod, Integer(5), Integer(-3), Integer(2)},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TAGGED(c.operation(c.a, c.b), c.expected);
  }
}

// A zero divisor raises DivisionByZero as a run-time error.
TEST(TaggedValueTest, RemainderByZeroRaisesTheRunTimeError) {
  EXPECT_THAT([] { Mod(Integer(5), Integer(0)); },
              RaisesRunTimeError(RunTimeErrorCode::DivisionByZero));
}

struct ComparisonCase {
  Tagged a, b;
  bool equal;
  bool greaterOrEqual;
};

// Numeric comparisons cross types and treat Empty as 0, so Single -0.0 equals Empty while Single
// -0.25 is less than it; texts compare by character code, and against a text Empty is the empty
// text, which is less than even Text 0.
TEST(TaggedValueTest, ComparisonsPlainAndTagged) {
  const ComparisonCase cases[] = {
      {Empty(), Integer(0), true, true},
      {Empty(), Empty(), true, true},
      {Empty(), Integer(1), false, false},
      {Empty(), Integer(-1), false, true},
      {Integer(-1), Integer(-1), true, true},
      {Integer(3), Integer(-2), false, true},
      {Integer(1), Single(1.0f), true, true},
      {Long(1000000), Single(1e6f), true, true},
      {Single(0.0f), Empty(), true, true},
      {Single(-0.0f), Empty(), true, true},
      {Single(-0.25f), Empty(), false, false},
      {Single(3.0f), Single(3.0f), true, true},
      {Single(2.9f), Single(3.0f), false, false},
      {Text('-'), Text('-'), true, true},
      {Text('-'), Text('+'), false, true},  // by character code: 45 against 43
      {Text('+'), Text('-'), false, false},
      // Against a text an empty value is the empty text: it sorts first, and is not the NUL
      // character.
      {Text(0), Empty(), false, true},
      {Empty(), Text(0), false, false},
      {Empty(), Text('a'), false, false},
  };
  // One row checks five operations at once: Equal and NotEqual must be opposites, and the tagged
  // forms must give a Boolean, not a number.
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(Describe(c.a) + " against " + Describe(c.b));
    EXPECT_EQ(Equal(c.a, c.b), c.equal);
    EXPECT_EQ(NotEqual(c.a, c.b), !c.equal);
    EXPECT_EQ(GreaterOrEqual(c.a, c.b), c.greaterOrEqual);
    EXPECT_TAGGED(EqualTagged(c.a, c.b), Boolean(c.equal));
    EXPECT_TAGGED(NotEqualTagged(c.a, c.b), Boolean(!c.equal));
  }
}

// All four pairs of truth values are tried, and And and Or must give a Boolean back.
TEST(TaggedValueTest, LogicalAndOrOfTruthValuesGiveTruthValues) {
  for (bool a : {false, true}) {
    for (bool b : {false, true}) {
      SCOPED_TRACE(::testing::Message() << a << " with " << b);
      EXPECT_TAGGED(And(Boolean(a), Boolean(b)), Boolean(a && b));
      EXPECT_TAGGED(Or(Boolean(a), Boolean(b)), Boolean(a || b));
    }
  }
}

// Empty is not true, but comparing Empty with Integer 0 gives a Boolean true.
TEST(TaggedValueTest, TruthTest) {
  EXPECT_TRUE(IsTrue(Boolean(true)));
  EXPECT_FALSE(IsTrue(Boolean(false)));
  EXPECT_FALSE(IsTrue(Empty()));
  EXPECT_TRUE(IsTrue(EqualTagged(Empty(), Integer(0))));
}

// Empty converts to 0, and the other values keep their whole number unchanged.
TEST(TaggedValueTest, ConversionToLongKeepsTheWholeNumber) {
  EXPECT_EQ(ToLong(Empty()), 0);
  EXPECT_EQ(ToLong(Integer(0)), 0);
  EXPECT_EQ(ToLong(Integer(23)), 23);
  EXPECT_EQ(ToLong(Integer(-1)), -1);
  EXPECT_EQ(ToLong(Long(1000000)), 1000000);
}

// Every code from 0 to 255 gives the one-character Text holding that same byte.
TEST(TaggedValueTest, CharacterTextOfEveryByteCode) {
  for (int code = 0; code <= 255; ++code) {
    EXPECT_TAGGED(CharacterText(static_cast<std::int16_t>(code)),
                  Text(static_cast<unsigned char>(code)));
  }
}

// Codes below 0 or above 255 raise InvalidProcedureCall, up to the int16 limits at both ends.
TEST(TaggedValueTest, CharacterTextOfACodeOutsideTheCodePageRaises) {
  for (std::int16_t code :
       {std::int16_t{-1}, std::int16_t{256}, std::int16_t{1000},
        std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()}) {
    EXPECT_THAT([&] { CharacterText(code); },
                RaisesRunTimeError(RunTimeErrorCode::InvalidProcedureCall))
        << "code " << code;
  }
}

}  // namespace
}  // namespace quenvale::testing
