// The shortest text of a single-precision value, written on whole numbers for the figures of a
// yield table, is std::to_chars's text character for character: on the edges of the range it
// covers, on the values next to a power of two, on exact ties between two texts of the same
// length, and on a spread of bit patterns over every magnitude.
#include "yield_csv/shortest_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace radiata::testing {
namespace {

std::string quick(float value) {
  char text[shortestTextRoom];
  return {text, writeShortest(text, value)};
}

std::string library(float value) {
  char text[shortestTextRoom];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

TEST(ShortestText, FiguresOfATable) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{{17.51862f, "17.51862"},
                                                   {3.1403005f, "3.1403005"},
                                                   {800.0f, "800"},
                                                   {25.0f, "25"},
                                                   {598.065f, "598.065"},
                                                   {7.1f, "7.1"},
                                                   {-0.04f, "-0.04"},
                                                   {0.0123f, "0.0123"},
                                                   {1234.5679f, "1234.5679"},
                                                   {1.6445312f, "1.6445312"},
                                                   {65535.996f, "65535.996"},
                                                   {0.0019531252f, "0.0019531252"},
                                                   {0.0f, "0"},
                                                   {100000.0f, "1e+05"},
                                                   {1e10f, "1e+10"},
                                                   {0.0001f, "1e-04"}}) {
    EXPECT_EQ(quick(c.value), c.text) << c.text;
    EXPECT_EQ(quick(c.value), library(c.value)) << c.text;
  }
}

TEST(ShortestText, SameAsTheLibraryAtTheEdgesOfTheRangeAndNextToPowersOfTwo) {
  for (int power = -12; power <= 18; ++power) {
    const float two = std::ldexp(1.0f, power);
    for (const float value : {two, std::nextafter(two, 0.0f), std::nextafter(two, 1e30f),
                              std::nextafter(std::nextafter(two, 0.0f), 0.0f)}) {
      EXPECT_EQ(quick(value), library(value)) << std::hexfloat << value;
      EXPECT_EQ(quick(-value), library(-value)) << std::hexfloat << -value;
    }
  }
}

TEST(ShortestText, SameAsTheLibraryOnASpreadOfEveryMagnitude) {
  // Every 4099th bit pattern: a million values, both signs, every exponent, NaNs and infinities.
  int differing = 0;
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (quick(value) != library(value) && ++differing <= 5) {
      ADD_FAILURE() << std::hexfloat << value << ": " << quick(value) << " against "
                    << library(value);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace radiata::testing
