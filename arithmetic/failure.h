// A failure of the program's arithmetic or of reading a number: it carries the error number that
// the error report shows, and is raised where it happens and caught by the dialogue's error trap
// (or, for a reply being converted, by the prompt itself).
#pragma once

#include <exception>

namespace radiata {

// The error numbers a Failure carries. The arithmetic raises 5, 6 and 11 (arithmetic.h says which
// operation raises which), and so do the growth model's operations, as a ModelFailure that also
// names the step (model_failure.h); 13 comes only from reading a number in a reply.
namespace error {
inline constexpr int illegalFunctionCall = 5;  // an argument outside the function's domain
inline constexpr int overflow = 6;             // beyond the working or single range; 0 / 0
inline constexpr int divisionByZero = 11;      // a nonzero number over zero
inline constexpr int typeMismatch = 13;        // a number its type mark (% or &) cannot hold
}  // namespace error

class Failure : public std::exception {
 public:
  explicit Failure(int errorNumber) noexcept : errorNumber_(errorNumber) {}
  int errorNumber() const noexcept { return errorNumber_; }
  const char* what() const noexcept override { return "arithmetic failure"; }

 private:
  int errorNumber_;
};

// Raises a Failure of this error number.
[[noreturn]] inline void fail(int errorNumber) { throw Failure(errorNumber); }

}  // namespace radiata
