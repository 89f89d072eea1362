/*
 * Works out the power for a zero exponent or a base not above zero, and the logarithm, exponential
 * and roundings of working values, raising a Failure for an argument or result out of range.
 */
#include "arithmetic/arithmetic.h"

#include <cmath>

namespace radiata {

using detail::checked;

Work detail::powerOfZeroOrNegative(Work x, Work y) {
  const long double base = x.value();
  const long double exponent = y.value();
  if (exponent == 0) return Work(1);
  if (base == 0) {
    if (exponent < 0) fail(error::illegalFunctionCall);
    return Work(0);
  }
  // A negative base needs a whole exponent below 2^64 in magnitude.
  constexpr long double twoTo64 = 18446744073709551616.0L;
  if (std::floor(exponent) != exponent || std::fabs(exponent) >= twoTo64) {
    fail(error::illegalFunctionCall);
  }
  const long double magnitude = std::pow(-base, exponent);
  // fmod keeps the sign of the exponent, -1 for -3, so the test against 0 finds odd exponents of
  // either sign.
  const bool odd = std::fmod(exponent, 2.0L) != 0;
  return checked(odd ? -magnitude : magnitude);
}

Work ln(Work x) {
  if (x.value() <= 0) fail(error::illegalFunctionCall);
  return Work::exactly(std::log(x.value()));
}

Work exp(Work x) { return checked(std::exp(x.value())); }

Work floor(Work x) { return Work::exactly(std::floor(x.value())); }

Work sgn(Work x) { return Work(x.value() > 0 ? 1 : x.value() < 0 ? -1 : 0); }

std::int16_t toInt16(Work value) {
  // Rounding comes before the range test, so 32767.4 passes as 32767.
  const long double whole = std::nearbyint(value.value());
  if (whole < -32768 || whole > 32767) fail(error::overflow);
  return static_cast<std::int16_t>(whole);
}

}  // namespace radiata
