// The exact decimal value of a single-precision number, and its rounding to a decimal place with
// halves going away from zero. Every printed number is rounded from this exact value, so a value
// that lies exactly halfway (12.25 shown with one decimal) rounds up, and one whose binary value
// lies just below the half (0.45 is 0.449999988...) rounds down.
//
// std::to_chars with a precision also rounds the exact binary value, but it breaks an exact tie
// towards the even digit (12.25 to one decimal gives 12.2, 2.5 to none gives 2), where the program
// rounds away from zero; a check of every float that is an exact tie at 0 to 8 decimals, and of
// millions of others, found the two apart on half of the ties and nowhere else. The rounding here
// is therefore the program's own.
#pragma once

#include <array>

namespace radiata {

// A non-negative decimal number: the digits of `digits[0 .. count)`, the first of which stands at
// the power of ten `exponent`. Places outside the digits hold zeros; there is no leading zero and
// no trailing zero. Zero has no digits.
struct Decimal {
  // 2^-149 times a 24-bit whole number has at most 112 significant digits.
  static constexpr int capacity = 120;

  std::array<char, capacity> digits{};
  int count = 0;
  int exponent = 0;

  bool isZero() const { return count == 0; }
  // The digit ('0' to '9') at the power of ten `place`.
  char digitAt(int place) const {
    const int index = exponent - place;
    return index >= 0 && index < count ? digits[static_cast<unsigned>(index)] : '0';
  }
};

// The exact value of |value|, digit for digit. `value` is finite.
Decimal exactDecimal(float value);

// `number` rounded to a whole multiple of 10^place: a remainder of half of 10^place or more rounds
// up (a carry may add a digit in front), less rounds down (possibly to zero).
Decimal roundToPlace(const Decimal& number, int place);

// roundToPlace(exactDecimal(value), place), found without the whole expansion for the places of a
// table field (10^0 down to 10^-8), where |value| · 10^-place is a double held exactly.
Decimal roundedDecimal(float value, int place);

}  // namespace radiata
