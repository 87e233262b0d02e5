// The run-time error that a failed platform or tagged-value operation raises. The window's code
// never catches it; it travels out of the handler to the platform's default handling.
#pragma once

#include <stdexcept>
#include <string>

namespace quenvale {

// The classic run-time error numbers, so that a message means what it always meant.
enum class RunTimeErrorCode : int {
  InvalidProcedureCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  MethodFailed = 440,  // a platform operation reported failure
};

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(RunTimeErrorCode code, const std::string& what)
      : std::runtime_error(what), code_(code) {}
  RunTimeErrorCode code() const { return code_; }

 private:
  RunTimeErrorCode code_;
};

}  // namespace quenvale
