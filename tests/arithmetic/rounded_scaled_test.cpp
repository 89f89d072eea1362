// The quick rounding of a table field's value on whole numbers gives the number that rounding its
// exact expansion gives, for every kind of single-precision value and every number of decimals a
// field can round to; bench/rounding_check.cpp holds it against every float a table can print.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "arithmetic/exact_decimal.h"

namespace radiata {
namespace {

// The digits of |value| · 10^decimals rounded on the exact expansion, as a whole number.
std::string exactlyRounded(float value, int decimals) {
  const Decimal d = roundToPlace(exactDecimal(value), -decimals);
  if (d.isZero()) return "0";
  // The last digit stands at 10^(exponent - count + 1), at or above 10^-decimals.
  return std::string(d.digits.data(), static_cast<std::size_t>(d.count)) +
         std::string(static_cast<std::size_t>(d.exponent - d.count + 1 + decimals), '0');
}

void expectSameRounding(float value) {
  const bool held = std::fabs(value) < 0x1p35f;
  for (int decimals = 0; decimals <= 8; ++decimals) {
    const auto quick = roundedScaled(value, decimals);
    ASSERT_EQ(quick.has_value(), held) << value << " to " << decimals << " decimals";
    if (quick) {
      EXPECT_EQ(std::to_string(*quick), exactlyRounded(value, decimals))
          << value << " to " << decimals << " decimals";
    }
  }
  EXPECT_FALSE(roundedScaled(value, 9));
  EXPECT_FALSE(roundedScaled(value, -1));
}

TEST(RoundedScaled, AsTheExactExpansionRounds) {
  // Halves, values just beside them, the edges of the range held, the smallest values, and a
  // spread of bit patterns over the whole finite range.
  for (float v :
       {0.0f,     -0.0f,         0.05f,       0.45f,          12.25f,
        12.35f,   999.95f,       999.96f,     2.5f,           0.5f,
        1.5f,     99999.5f,      16777215.0f, 0x1p35f,        std::nextafter(0x1p35f, 0.0f),
        1e18f,    3.4028235e38f, 1e-45f,      1.1754944e-38f, 0x1p-52f,
        0x1p-53f, -12.25f,       -0.04f,      5e-9f,          4.9999997e-9f}) {
    expectSameRounding(v);
  }
  std::uint32_t bits = 1;
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    float v;
    const std::uint32_t finite = (bits & 0x7F800000u) == 0x7F800000u ? bits & 0xBFFFFFFFu : bits;
    std::memcpy(&v, &finite, sizeof v);
    expectSameRounding(v);
  }
}

}  // namespace
}  // namespace radiata
