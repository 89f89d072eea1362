#include "arithmetic/exact_decimal.h"

#include <bit>
#include <cstdint>

namespace radiata {
namespace {

// A whole number of up to 14 × 9 decimal digits, held in base 10^9, least significant limb first.
class WholeNumber {
 public:
  // A significand: below 2^24, so one limb.
  explicit WholeNumber(std::uint32_t value) { limbs_[0] = value; }

  // Multiplies by a factor below 2^32; with limbs below 10^9 < 2^30 no product overflows.
  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % base);
      carry = product / base;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % base);
      carry /= base;
    }
  }

  // Writes the decimal digits, most significant first, without leading zeros; returns their count.
  int writeDigits(char* out) const {
    int count = 0;
    char top[10];
    int topCount = 0;
    for (std::uint32_t v = limbs_[size_ - 1]; v != 0; v /= 10)
      top[topCount++] = static_cast<char>('0' + v % 10);
    while (topCount > 0) out[count++] = top[--topCount];
    for (int i = size_ - 2; i >= 0; --i) {
      std::uint32_t v = limbs_[i];
      for (int d = 8; d >= 0; --d) {
        out[count + d] = static_cast<char>('0' + v % 10);
        v /= 10;
      }
      count += 9;
    }
    return count;
  }

 private:
  static constexpr std::uint32_t base = 1'000'000'000;
  std::uint32_t limbs_[14] = {};
  int size_ = 1;
};

void dropTrailingZeros(Decimal& number) {
  while (number.count > 0 && number.digits[static_cast<unsigned>(number.count - 1)] == '0') {
    --number.count;
  }
}

}  // namespace

Decimal exactDecimal(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t significand = bits & 0x7FFFFF;
  // |value| = significand × 2^power.
  int power = -149;
  if (biased != 0) {
    significand |= 0x800000;
    power = biased - 150;
  }
  Decimal result;
  if (significand == 0) return result;
  const int shift = std::countr_zero(significand);
  significand >>= shift;
  power += shift;

  // A positive power makes a whole number; a negative one is significand × 5^-power / 10^-power.
  WholeNumber whole(significand);
  int scale = 0;
  if (power >= 0) {
    for (int left = power; left > 0; left -= 29) whole.multiplyBy(1u << (left < 29 ? left : 29));
  } else {
    scale = power;
    constexpr std::uint32_t fiveTo13 = 1'220'703'125;
    int left = -power;
    for (; left >= 13; left -= 13) whole.multiplyBy(fiveTo13);
    std::uint32_t rest = 1;
    for (; left > 0; --left) rest *= 5;
    whole.multiplyBy(rest);
  }
  result.count = whole.writeDigits(result.digits.data());
  result.exponent = result.count - 1 + scale;
  dropTrailingZeros(result);
  return result;
}

Decimal roundToPlace(const Decimal& number, int place) {
  Decimal result;
  if (number.isZero()) return result;
  // The digits at `place` and above are kept; the first dropped digit decides, since the exact
  // remainder is half or more exactly when that digit is 5 or more.
  const int kept = number.exponent - place + 1;
  if (kept >= number.count) return number;
  if (kept < 0) return result;
  const bool up = number.digits[static_cast<unsigned>(kept)] >= '5';
  result = number;
  result.count = kept;
  if (up) {
    int i = kept - 1;
    while (i >= 0 && result.digits[static_cast<unsigned>(i)] == '9') {
      result.digits[static_cast<unsigned>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++result.digits[static_cast<unsigned>(i)];
    } else {
      // All kept digits were 9 (or none was kept): the carry makes a 1 one place further up.
      result.digits[0] = '1';
      result.count = 1;
      result.exponent = place + kept;
    }
  }
  dropTrailingZeros(result);
  return result;
}

}  // namespace radiata
