// The program's arithmetic. Every stored value is single precision (`Single`); every expression is
// evaluated in the 80-bit extended working format (`Work`); a working value becomes a stored value
// only through `store`, which rounds once, to nearest with ties to even.
//
// A formula is written as it reads in the model and its result handed to `store`:
//
//   Single x2 = store(pow(stocking, c.stockingExp) - c.stockingShift);
//
// Operands convert exactly into the working format: `Single` values, `float` literals (written with
// an f: 0.1f is the single-precision 0.1) and whole numbers. A `double` literal does not compile,
// so no literal is ever taken at a precision the program does not use. Each operation checks its
// result and raises a `Failure` with its error number (5, 6 or 11); nothing is sticky, so a failure
// leaves the arithmetic exactly as it was for everything after it. The values have no unit of their
// own: a value of the model has the unit that the member or parameter holding it names.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "arithmetic/failure.h"
#include "arithmetic/positive_power.h"

namespace radiata {

// The working format is the x87 double-extended type: a 64-bit significand and a 15-bit exponent.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the working format must be the 80-bit double-extended type");

// A stored value: an IEEE single-precision number with no arithmetic of its own.
class Single {
 public:
  constexpr Single() = default;
  constexpr Single(float value) : value_(value) {}  // NOLINT: a float literal is a stored value
  Single(double) = delete;  // a literal must say it is single precision: 7.0f

  constexpr float value() const { return value_; }

 private:
  float value_ = 0.0f;
};

// A value in the working format, the result of an operation or an exactly converted operand.
class Work {
 public:
  constexpr Work(Single value) : value_(value.value()) {}  // NOLINT: operands convert exactly
  constexpr Work(float value) : value_(value) {}           // NOLINT
  constexpr Work(int value) : value_(value) {}             // NOLINT: whole numbers are exact
  Work(double) = delete;  // literals are single precision: write 0.1f, not 0.1

  // A working value given directly in the working format (a converted reply, a test's figure).
  static constexpr Work exactly(long double value) {
    Work w(0);
    w.value_ = value;
    return w;
  }

  constexpr long double value() const { return value_; }

 private:
  long double value_;
};

namespace detail {
// Operands are always finite, so an infinite result can only mean the working range was exceeded.
// A value less itself is 0 for a finite value and not a number for an infinite one (or one that is
// not a number), so it and the value are unordered exactly then; the second test keeps a value
// that is not a number from counting as infinite. That is the same test as asking whether the value
// is infinite, on every value of the working format, with one comparison and no constant of the
// working format brought in from memory, which every operation of every formula would pay for.
inline Work checked(long double result) {
  if (std::isunordered(result - result, result)) [[unlikely]] {
    if (!std::isnan(result)) fail(error::overflow);
  }
  return Work::exactly(result);
}
// The cases of the real power other than a positive base with a nonzero exponent.
Work powerOfZeroOrNegative(Work x, Work y);
}  // namespace detail

// a + b, a - b, a * b: fail with 6 beyond the working range. These, the quotient, the square root,
// the dispatch of the power and `store` are written here, so that the compiler can fold them into
// every formula instead of calling out for each one: a working value handed to a function goes
// through memory, ten bytes out and in again.
inline Work operator+(Work a, Work b) { return detail::checked(a.value() + b.value()); }
inline Work operator-(Work a, Work b) { return detail::checked(a.value() - b.value()); }
inline Work operator*(Work a, Work b) { return detail::checked(a.value() * b.value()); }
// a / b: fails with 11 for a nonzero a over zero, with 6 for 0 / 0 and beyond the working range.
inline Work operator/(Work a, Work b) {
  if (b.value() == 0) fail(a.value() == 0 ? error::overflow : error::divisionByZero);
  return detail::checked(a.value() / b.value());
}
// -a, exactly; never fails.
inline Work operator-(Work a) { return Work::exactly(-a.value()); }

// Comparisons are exact, on the unrounded values; -0 equals +0. They never fail.
inline bool operator==(Work a, Work b) { return a.value() == b.value(); }
inline bool operator!=(Work a, Work b) { return a.value() != b.value(); }
inline bool operator<(Work a, Work b) { return a.value() < b.value(); }
inline bool operator<=(Work a, Work b) { return a.value() <= b.value(); }
inline bool operator>(Work a, Work b) { return a.value() > b.value(); }
inline bool operator>=(Work a, Work b) { return a.value() >= b.value(); }

// The real power x^y, the first case that applies deciding:
//   y = 0 gives 1 (0^0 = 1);
//   x = 0 gives 0 for y > 0 and fails with 5 for y < 0;
//   x > 0 gives 2^(y log2 x);
//   x < 0 needs a whole y below 2^64 in magnitude, else fails with 5: (-2)^3 = -8, (-2)^0.5 fails.
// A result beyond the working range fails with 6; one below it becomes denormal or 0.
inline Work pow(Work x, Work y) {
  if (x.value() > 0 && y.value() != 0) return detail::checked(positivePower(x.value(), y.value()));
  return detail::powerOfZeroOrNegative(x, y);
}
// Natural logarithm: fails with 5 for x = 0 and x < 0. ln 1 = 0.
Work ln(Work x);
// e^x: fails with 6 beyond the working range (x above about 11356.5).
Work exp(Work x);
// Square root: fails with 5 for x < 0; sqrt(-0) = -0.
inline Work sqrt(Work x) {
  if (x.value() < 0) fail(error::illegalFunctionCall);
  return Work::exactly(std::sqrt(x.value()));
}
// The greatest whole number not above x, exactly: floor(-0.5) = -1. Never fails.
Work floor(Work x);
// -1, 0 or +1. Never fails.
Work sgn(Work x);

// Rounds to the nearest single-precision value, ties to even, keeping denormals; fails with 6 when
// the rounded magnitude would exceed 3.4028235e38.
inline Single store(Work value) {
  const float rounded = static_cast<float>(value.value());
  if (std::isinf(rounded)) fail(error::overflow);
  return Single(rounded);
}

// Rounds to a whole number, halves to even (2.5 gives 2, -0.5 gives 0), and fails with 6 outside
// -32768 to 32767 (32767.5 fails, -32768.5 gives -32768).
std::int16_t toInt16(Work value);

}  // namespace radiata
