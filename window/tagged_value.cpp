// Tagged values: type promotion, arithmetic, comparisons and the counted loop's steps.
#include "window/tagged_value.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstring>
#include <limits>

namespace quenvale {

namespace {

// Marked noreturn so that functions ending in a Raise, such as NumericValue and WholeResult, need
// no return statement after it.
[[noreturn]] void Raise(RunTimeErrorCode code, const char* what) {
  throw RunTimeError(code, what);
}

// Every type but Text counts as numeric, so Empty and Boolean operands pass RequireNumeric.
bool IsNumeric(TaggedType type) {
  return type != TaggedType::Text;
}

// The type that arithmetic on two numeric operands works in: the wider of the two, where Empty and
// Boolean count as Integer.
TaggedType ArithmeticType(TaggedType a, TaggedType b) {
  // Empty, Integer and Boolean all rank 0, so they work as Integer; e.g. Integer with Single gives
  // max(0, 2) = 2, which is Single.
  auto rank = [](TaggedType t) {
    switch (t) {
      case TaggedType::Long:
        return 1;
      case TaggedType::Single:
        return 2;
      case TaggedType::Double:
        return 3;
      default:
        return 0;
    }
  };
  constexpr TaggedType kByRank[] = {TaggedType::Integer, TaggedType::Long, TaggedType::Single,
                                    TaggedType::Double};
  return kByRank[std::max(rank(a), rank(b))];
}

// Booleans take their stored truth value, so true reads as -1; Text falls out of the switch into
// the type mismatch below.
double NumericValue(const Tagged& value) {
  switch (value.type()) {
    case TaggedType::Empty:
      return 0;
    case TaggedType::Integer:
      return value.AsInteger();
    case TaggedType::Long:
      return value.AsLong();
    case TaggedType::Single:
      return value.AsSingle();
    case TaggedType::Double:
      return value.AsDouble();
    case TaggedType::Boolean:
      return value.AsBoolean() ? -1 : 0;
    case TaggedType::Text:
      break;
  }
  Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
}

void RequireNumeric(const Tagged& a, const Tagged& b) {
  if (!IsNumeric(a.type()) || !IsNumeric(b.type())) {
    Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  }
}

// A whole-number result in the narrowest of Integer and Long that holds it.
Tagged WholeResult(TaggedType type, std::int64_t value) {
  // A Long operation type skips the Integer case, so Long 5 + Long 1 stays Long even though 6
  // would fit in 16 bits.
  if (type == TaggedType::Integer && value >= std::numeric_limits<std::int16_t>::min() &&
      value <= std::numeric_limits<std::int16_t>::max()) {
    return Tagged::Integer(static_cast<std::int16_t>(value));
  }
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return Tagged::Long(static_cast<std::int32_t>(value));
  }
  Raise(RunTimeErrorCode::Overflow, "Overflow");
}

// Overflow is raised only when a finite double rounds to infinity; an input that is already
// infinite or NaN passes through as a Single.
Tagged SingleResult(double value) {
  const float rounded = static_cast<float>(value);
  if (std::isinf(rounded) && !std::isinf(value)) Raise(RunTimeErrorCode::Overflow, "Overflow");
  return Tagged::Single(rounded);
}

bool IsFloating(TaggedType type) {
  return type == TaggedType::Single || type == TaggedType::Double;
}

// A floating-point result in the operation's type.
Tagged FloatingResult(TaggedType type, double value) {
  return type == TaggedType::Double ? Tagged::Double(value) : SingleResult(value);
}

// Floating values are rounded half to even through ToLong (2.5 gives 2, 3.5 gives 4); every other
// numeric type converts exactly.
std::int64_t WholeValue(const Tagged& value) {
  if (IsFloating(value.type())) return ToLong(value);
  return static_cast<std::int64_t>(NumericValue(value));
}

// A NaN compares unordered, so it is neither equal to nor at least anything, and a loop that has a
// NaN for its end makes no step instead of running for ever.
std::partial_ordering Compare(const Tagged& a, const Tagged& b) {
  const bool aText = a.type() == TaggedType::Text;
  const bool bText = b.type() == TaggedType::Text;
  if (aText || bText) {
    // Against a text, an empty value is the empty text and every number sorts below.
    if (aText && bText) return a.AsText() <=> b.AsText();
    // A Text always holds one character, so an empty value sorts below every text.
    if (a.IsEmpty()) return std::partial_ordering::less;
    if (b.IsEmpty()) return std::partial_ordering::greater;
    return aText ? std::partial_ordering::greater : std::partial_ordering::less;
  }
  // Both sides are widened to double; a NaN makes the result unordered, so Equal and
  // GreaterOrEqual are false and NotEqual is true.
  return NumericValue(a) <=> NumericValue(b);
}

}  // namespace

Tagged Tagged::Integer(std::int16_t value) {
  Tagged t;
  t.type_ = TaggedType::Integer;
  t.payload_.integer_ = value;
  return t;
}

Tagged Tagged::Long(std::int32_t value) {
  Tagged t;
  t.type_ = TaggedType::Long;
  t.payload_.long_ = value;
  return t;
}

Tagged Tagged::Single(float value) {
  Tagged t;
  t.type_ = TaggedType::Single;
  t.payload_.single_ = value;
  return t;
}

// A Boolean shares the integer_ slot with Integer, which is why Identical compares both types
// through integer_.
Tagged Tagged::Boolean(bool value) {
  Tagged t;
  t.type_ = TaggedType::Boolean;
  t.payload_.integer_ = value ? -1 : 0;
  return t;
}

Tagged Tagged::Double(double value) {
  Tagged t;
  t.type_ = TaggedType::Double;
  t.payload_.double_ = value;
  return t;
}

Tagged Tagged::Text(unsigned char character) {
  Tagged t;
  t.type_ = TaggedType::Text;
  t.payload_.text_ = character;
  return t;
}

std::int16_t Tagged::AsInteger() const {
  if (type_ != TaggedType::Integer) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.integer_;
}

std::int32_t Tagged::AsLong() const {
  if (type_ != TaggedType::Long) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.long_;
}

float Tagged::AsSingle() const {
  if (type_ != TaggedType::Single) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.single_;
}

bool Tagged::AsBoolean() const {
  if (type_ != TaggedType::Boolean) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.integer_ != 0;
}

double Tagged::AsDouble() const {
  if (type_ != TaggedType::Double) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.double_;
}

unsigned char Tagged::AsText() const {
  if (type_ != TaggedType::Text) Raise(RunTimeErrorCode::TypeMismatch, "Type mismatch");
  return payload_.text_;
}

bool Identical(const Tagged& a, const Tagged& b) {
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case TaggedType::Empty:
      return true;
    case TaggedType::Integer:
    case TaggedType::Boolean:
      return a.payload_.integer_ == b.payload_.integer_;
    case TaggedType::Long:
      return a.payload_.long_ == b.payload_.long_;
    // Bitwise, so that a test can tell 0.0 from -0.0 and NaN equals itself.
    case TaggedType::Single:
      return std::memcmp(&a.payload_.single_, &b.payload_.single_, 4) == 0;
    case TaggedType::Double:
      return std::memcmp(&a.payload_.double_, &b.payload_.double_, 8) == 0;
    case TaggedType::Text:
      return a.payload_.text_ == b.payload_.text_;
  }
  // Reached only when type_ holds a value that is none of the enumerators.
  return false;
}

Tagged Add(const Tagged& a, const Tagged& b) {
  RequireNumeric(a, b);
  const TaggedType type = ArithmeticType(a.type(), b.type());
  // Whole operands are summed in 64 bits before WholeResult checks the range, so Integer 32767 +
  // Integer 1 yields Long 32768 rather than wrapping; Integer 1 + Single 0.5 takes the floating
  // path and gives Single 1.5.
  if (IsFloating(type)) return FloatingResult(type, NumericValue(a) + NumericValue(b));
  return WholeResult(type, WholeValue(a) + WholeValue(b));
}

Tagged Subtract(const Tagged& a, const Tagged& b) {
  RequireNumeric(a, b);
  const TaggedType type = ArithmeticType(a.type(), b.type());
  if (IsFloating(type)) return FloatingResult(type, NumericValue(a) - NumericValue(b));
  return WholeResult(type, WholeValue(a) - WholeValue(b));
}

Tagged Mod(const Tagged& a, const Tagged& b) {
  RequireNumeric(a, b);
  // Mod works on whole numbers: floating-point operands are rounded first and give a Long.
  TaggedType type = ArithmeticType(a.type(), b.type());
  // A floating operation type becomes Long, so Single 7.5 Mod Integer 2 rounds 7.5 to 8 and gives
  // Long 0.
  if (IsFloating(type)) type = TaggedType::Long;
  const std::int64_t divisor = WholeValue(b);
  // The zero test runs after rounding, so a divisor of Single 0.4 rounds to 0 and also raises this
  // error.
  if (divisor == 0) Raise(RunTimeErrorCode::DivisionByZero, "Division by zero");
  // In the frame loop, Integer 23 + 1 = 24 Mod 24 gives Integer 0, and a dividend of -1 would give
  // -1, not 23.
  return WholeResult(type, WholeValue(a) % divisor);  // C++ keeps the dividend's sign, as Mod does
}

bool Equal(const Tagged& a, const Tagged& b) {
  // An unordered comparison is not equal to 0, so a NaN equals nothing, not even itself.
  return Compare(a, b) == 0;
}
bool NotEqual(const Tagged& a, const Tagged& b) {
  return !Equal(a, b);
}
bool GreaterOrEqual(const Tagged& a, const Tagged& b) {
  return Compare(a, b) >= 0;
}

Tagged EqualTagged(const Tagged& a, const Tagged& b) {
  return Tagged::Boolean(Equal(a, b));
}
Tagged NotEqualTagged(const Tagged& a, const Tagged& b) {
  return Tagged::Boolean(NotEqual(a, b));
}

// Only two Booleans give a Boolean; a Boolean mixed with a number is taken bitwise, so true (-1)
// And Integer 5 gives Integer 5.
Tagged And(const Tagged& a, const Tagged& b) {
  if (a.type() == TaggedType::Boolean && b.type() == TaggedType::Boolean) {
    return Tagged::Boolean(a.AsBoolean() && b.AsBoolean());
  }
  RequireNumeric(a, b);
  TaggedType type = ArithmeticType(a.type(), b.type());
  if (IsFloating(type)) type = TaggedType::Long;
  return WholeResult(type, WholeValue(a) & WholeValue(b));
}

Tagged Or(const Tagged& a, const Tagged& b) {
  if (a.type() == TaggedType::Boolean && b.type() == TaggedType::Boolean) {
    return Tagged::Boolean(a.AsBoolean() || b.AsBoolean());
  }
  RequireNumeric(a, b);
  TaggedType type = ArithmeticType(a.type(), b.type());
  if (IsFloating(type)) type = TaggedType::Long;
  return WholeResult(type, WholeValue(a) | WholeValue(b));
}

bool IsTrue(const Tagged& value) {
  // A Text raises a type mismatch through NumericValue, and a NaN is not equal to 0, so it counts
  // as true.
  return NumericValue(value) != 0;
}

std::int32_t ToLong(const Tagged& value) {
  const double number = NumericValue(value);
  // nearbyint follows the current rounding mode; under round-to-nearest, 2.5 gives 2 and -0.5
  // gives -0.
  const double rounded = std::nearbyint(number);  // the default rounding mode: half to even
  // The test is written negated so that a NaN, which fails both comparisons, also raises overflow.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    Raise(RunTimeErrorCode::Overflow, "Overflow");
  }
  return static_cast<std::int32_t>(rounded);
}

Tagged CharacterText(std::int16_t code) {
  if (code < 0 || code > 255) {
    Raise(RunTimeErrorCode::InvalidProcedureCall, "Invalid procedure call or argument");
  }
  return Tagged::Text(static_cast<unsigned char>(code));
}

namespace detail {

namespace {
// ArithmeticType never returns Empty or Boolean, so the default branch handles Integer only, and
// an Integer-typed loop keeps its counter 16-bit.
Tagged ConvertForLoop(const Tagged& value, TaggedType type) {
  switch (type) {
    case TaggedType::Single:
      return SingleResult(NumericValue(value));
    case TaggedType::Double:
      return Tagged::Double(NumericValue(value));
    case TaggedType::Long:
      return Tagged::Long(ToLong(value));
    default:
      return WholeResult(TaggedType::Integer, WholeValue(value));
  }
}
}  // namespace

LoopBounds PrepareLoop(const Tagged& start, const Tagged& end, const Tagged& step) {
  RequireNumeric(start, end);
  // Passing the step twice reuses the pair check to require that the step alone is numeric.
  RequireNumeric(step, step);
  // For the window's delay, Integer 0 to Long 1000000 step Integer 1 gives a Long counter; after a
  // mouse move sets a Single end such as 3.0, the counter becomes a Single.
  TaggedType type = ArithmeticType(ArithmeticType(start.type(), end.type()), step.type());
  // Past 2^24 adding 1 to a Single gives the same Single, so such a count would never end.
  constexpr double kSingleWholeLimit = 16777216.0;
  // Only the end is checked: a Single end of 2e7 lies past 2^24 = 16777216, so the counter becomes
  // a Double and still advances by 1.
  if (type == TaggedType::Single && std::fabs(NumericValue(end)) >= kSingleWholeLimit) {
    type = TaggedType::Double;
  }
  return {ConvertForLoop(start, type), ConvertForLoop(end, type), ConvertForLoop(step, type)};
}

bool LoopContinues(const LoopBounds& loop) {
  // A step of zero or more continues while the counter is at most the end, and a negative step
  // while it is at least the end; a NaN end is unordered, so both tests fail and the loop makes no
  // pass.
  const std::partial_ordering order = Compare(loop.counter, loop.end);
  return NumericValue(loop.step) >= 0 ? order <= 0 : order >= 0;
}

}  // namespace detail

}  // namespace quenvale
