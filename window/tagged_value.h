// Tagged values: numbers that carry their own type, with the arithmetic and comparison rules of an
// Automation VARIANT, limited to the types and operations the animation window uses.
#pragma once

#include <cstdint>

#include "window/run_time_error.h"

namespace quenvale {

// Ordered by width where the order matters: arithmetic results and loop counters take the widest
// numeric type among their operands (Boolean counts as Integer).
enum class TaggedType : std::uint8_t {
  Empty,    // never assigned; 0 in arithmetic, equal to 0 and to "" in comparisons
  Integer,  // signed 16-bit
  Long,     // signed 32-bit
  Single,   // IEEE single precision
  Double,   // IEEE double precision: held only by a loop counter that counts past 2^24, where
            // Singles stop advancing by 1 and the loop would never end
  Boolean,  // a tagged truth value: true is stored as -1 (all bits set), false as 0
  Text,     // one character, as its byte in the Windows-1252 code page
};

class Tagged {
 public:
  Tagged() = default;  // empty

  static Tagged Integer(std::int16_t value);
  static Tagged Long(std::int32_t value);
  static Tagged Single(float value);
  static Tagged Double(double value);
  static Tagged Boolean(bool value);
  static Tagged Text(unsigned char character);

  TaggedType type() const { return type_; }
  bool IsEmpty() const { return type_ == TaggedType::Empty; }

  // The stored payload; each one raises a type mismatch when the value holds another type.
  std::int16_t AsInteger() const;
  std::int32_t AsLong() const;
  float AsSingle() const;
  double AsDouble() const;
  bool AsBoolean() const;
  unsigned char AsText() const;

  // Same type and same payload (an empty value equals only an empty value). For tests and models;
  // the window's own code compares with the operations below.
  friend bool Identical(const Tagged& a, const Tagged& b);

 private:
  TaggedType type_ = TaggedType::Empty;
  union {
    std::int16_t integer_;
    std::int32_t long_;
    float single_;
    double double_;
    unsigned char text_;
  } payload_{};
};

// Arithmetic. The result takes the widest operand type; Empty counts as Integer 0. An Integer
// result that does not fit is promoted to Long; a Long one that does not fit raises an overflow.
Tagged Add(const Tagged& a, const Tagged& b);
Tagged Subtract(const Tagged& a, const Tagged& b);
// Remainder of a divided by b, with the sign of a. Singles are rounded to whole numbers first
// (half to even); division by zero raises its run-time error.
Tagged Mod(const Tagged& a, const Tagged& b);

// Comparisons as plain truth values. Numbers compare by value across types; texts compare byte by
// byte; an empty value equals 0 against a number and "" against a text; a number sorts below a
// text.
bool Equal(const Tagged& a, const Tagged& b);
bool NotEqual(const Tagged& a, const Tagged& b);
bool GreaterOrEqual(const Tagged& a, const Tagged& b);

// The same comparisons as tagged truth values, for combining with And and Or.
Tagged EqualTagged(const Tagged& a, const Tagged& b);
Tagged NotEqualTagged(const Tagged& a, const Tagged& b);

// Logical and/or: of two truth values a truth value; of numbers the bitwise result, as VARIANTs do.
Tagged And(const Tagged& a, const Tagged& b);
Tagged Or(const Tagged& a, const Tagged& b);

// Whether a value counts as true in a condition: non-zero numbers and true do; empty does not.
bool IsTrue(const Tagged& value);

// Conversion to a 32-bit integer, rounding a Single half to even; out of range raises overflow.
std::int32_t ToLong(const Tagged& value);

// The one-character text of a character code in the Windows-1252 code page. Codes outside 0 to 255
// have no character there and raise an invalid-argument error.
Tagged CharacterText(std::int16_t code);

// A counted loop over a tagged counter: the counter starts at `start`, takes the widest type of
// start, end and step (a Double where a Single end lies beyond the whole numbers Singles hold), and
// runs `body` while it has not passed `end`, adding `step` after each pass. `end` and `step` are
// read once. Returns the counter after the loop. Every step is a real tagged addition and
// comparison, so an empty body still costs time in proportion to the count.
template <typename Body>
Tagged CountedLoop(const Tagged& start, const Tagged& end, const Tagged& step, Body&& body);

}  // namespace quenvale

#include "window/tagged_loop.inl"
