#include "formats/free_format.h"

#include "arithmetic/exact_decimal.h"
#include "formats/exponent_form.h"

namespace radiata {
namespace {

constexpr int significantDigits = 7;

}  // namespace

std::string formatFree(Single value) {
  const float v = value.value();
  std::string text(1, v < 0 ? '-' : ' ');
  const Decimal exact = exactDecimal(v);
  if (exact.isZero()) return text + '0';

  // The value is D × 10^e: D the n significant digits left after rounding to seven and dropping
  // trailing zeros, e the power of ten of D's last digit.
  const Decimal rounded = roundToPlace(exact, exact.exponent - (significantDigits - 1));
  const int n = rounded.count;
  const int e = rounded.exponent - n + 1;
  const std::string_view digits(rounded.digits.data(), static_cast<std::size_t>(n));

  if (e >= -significantDigits && n + e <= significantDigits) {
    // Fixed form, with k digits before the point and no "0" in front of a leading point.
    const int k = n + e;
    if (k >= n) {
      text += digits;
      text.append(static_cast<std::size_t>(e), '0');
    } else if (k >= 1) {
      text += digits.substr(0, static_cast<std::size_t>(k));
      text += '.';
      text += digits.substr(static_cast<std::size_t>(k));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-k), '0');
      text += digits;
    }
    return text;
  }
  text += digits[0];
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
  }
  const auto exponent = exponentText(e + n - 1);
  text.append(exponent.data(), exponent.size());
  return text;
}

std::string formatWhole(long value) {
  // The magnitude is taken unsigned, so that the most negative value has one too.
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  return (value < 0 ? "-" : " ") + std::to_string(magnitude);
}

}  // namespace radiata
