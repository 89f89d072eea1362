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
#include <bit>
#include <cstdint>
#include <optional>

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

// |value| · factor rounded to a whole number, a remainder of half or more rounding up, for a
// factor of 10^0 to 10^8 and magnitudes below 2^35; empty for larger magnitudes. `value` is finite.
inline std::optional<std::uint64_t> roundedTimes(float value, std::uint64_t factor) {
  // |value| = significand × 2^power, and the significand times the factor, below 2^24 · 10^8,
  // takes at most 51 bits.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t significand = bits & 0x7FFFFF;
  int power = -149;
  if (biased != 0) {
    significand |= 0x800000;
    power = biased - 150;
  }
  const std::uint64_t scaled = significand * factor;
  // Below 2^35 the power is at most 11, and the whole number below 2^62.
  if (power >= 0) {
    if (power > 11) return std::nullopt;
    return scaled << power;
  }
  // Half of 2^-power added, the fraction cut off: a remainder of half or more carries one up.
  // From 2^-52 on the whole product is below half of one, and the result is 0.
  const int shift = -power;
  if (shift > 52) return 0;
  return (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
}

// |value| · 10^decimals rounded to a whole number, a remainder of half or more rounding up, as
// roundToPlace(exactDecimal(value), -decimals) rounds it, but worked out on whole numbers without
// the expansion: for 0 to 8 decimals (the places of a table field) and magnitudes below 2^35;
// empty for other decimals and larger magnitudes. `value` is finite.
inline std::optional<std::uint64_t> roundedScaled(float value, int decimals) {
  static constexpr std::uint64_t powersOfTen[] = {
      1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
  if (decimals < 0 || decimals > 8) return std::nullopt;
  return roundedTimes(value, powersOfTen[decimals]);
}

}  // namespace radiata
