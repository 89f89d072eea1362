// The exact decimal value of single-precision numbers, against the C library's own exact
// conversion of the same number.
#include "arithmetic/exact_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace radiata {
namespace {

// The digits (no trailing zeros) and power of ten of |value| as the C library prints them.
std::string libraryDigits(float value) {
  char text[160];
  std::snprintf(text, sizeof text, "%.130e", std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits + " e" + std::to_string(std::atoi(p + 1));
}

std::string ourDigits(float value) {
  const Decimal d = exactDecimal(value);
  if (d.isZero()) return "0 e0";
  return std::string(d.digits.data(), static_cast<std::size_t>(d.count)) + " e" +
         std::to_string(d.exponent);
}

TEST(ExactDecimal, KnownValues) {
  EXPECT_EQ(ourDigits(0.1f), "100000001490116119384765625 e-1");
  EXPECT_EQ(ourDigits(-12.25f), "1225 e1");
  EXPECT_EQ(ourDigits(16777216.0f), "16777216 e7");
  EXPECT_EQ(ourDigits(0.0f), "0 e0");
  // The smallest denormal, 2^-149, has 105 significant digits.
  EXPECT_EQ(exactDecimal(std::numeric_limits<float>::denorm_min()).count, 105);
}

TEST(ExactDecimal, AgreesWithTheLibraryAcrossTheRange) {
  // Every binary exponent with a few significands, plus pseudo-random bit patterns.
  std::uint32_t state = 12345;
  for (std::uint32_t biased = 0; biased < 255; ++biased) {
    for (std::uint32_t significand : {0u, 1u, 0x7FFFFFu, 0x400001u, 0x123457u}) {
      const float value = std::bit_cast<float>(biased << 23 | significand);
      EXPECT_EQ(ourDigits(value), libraryDigits(value)) << value;
    }
  }
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(state & 0x7F7FFFFFu);  // finite, positive
    EXPECT_EQ(ourDigits(value), libraryDigits(value)) << std::hexfloat << value;
  }
}

TEST(ExactDecimal, RoundsHalvesAwayFromZeroWithCarries) {
  struct Case {
    float value;
    int place;
    const char* expected;
  };
  const Case cases[] = {
      {12.25f, -1, "123 e1"},  // an exact half rounds up
      {0.45f, -1, "4 e-1"},    // just below the half
      {999.96f, -1, "1 e3"},   // the carry adds a digit
      {0.04f, -1, "0 e0"},     // rounds to zero
      {0.06f, -1, "1 e-1"},    // the first kept place is below the first digit
      {0.004f, -1, "0 e0"},    // more than one place below
      {12345665.0f, 1, "1234567 e7"},
      {7.0f, -3, "7 e0"},  // nothing to drop
  };
  for (const Case& c : cases) {
    const Decimal r = roundToPlace(exactDecimal(c.value), c.place);
    const std::string text = r.isZero()
                                 ? "0 e0"
                                 : std::string(r.digits.data(), static_cast<std::size_t>(r.count)) +
                                       " e" + std::to_string(r.exponent);
    EXPECT_EQ(text, c.expected) << c.value << " at 10^" << c.place;
  }
}

}  // namespace
}  // namespace radiata
