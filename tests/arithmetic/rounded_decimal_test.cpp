// The quick rounding of a table field's value gives the decimal that rounding its exact expansion
// gives, for every kind of single-precision value and every place a field can round to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "exact_decimal.h"

namespace radiata {
namespace {

// The digits and the power of the first; zero has neither.
std::string text(const Decimal& d) {
  if (d.isZero()) return "0";
  return std::string(d.digits.data(), static_cast<std::size_t>(d.count)) + "e" +
         std::to_string(d.exponent);
}

void expectSameRounding(float value) {
  for (int place = 2; place >= -10; --place) {
    EXPECT_EQ(text(roundedDecimal(value, place)), text(roundToPlace(exactDecimal(value), place)))
        << value << " at 10^" << place;
  }
}

TEST(RoundedDecimal, AsTheExactExpansionRounds) {
  // Halves, values just beside them, the largest and smallest values, and a spread of bit
  // patterns over the whole finite range.
  for (float v :
       {0.0f,          -0.0f,         0.05f,  0.45f,          12.25f,   12.35f,      999.95f,
        999.96f,       2.5f,          0.5f,   1.5f,           99999.5f, 16777215.0f, 1e18f,
        9.2233715e18f, 3.4028235e38f, 1e-45f, 1.1754944e-38f, -12.25f,  -0.04f}) {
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
