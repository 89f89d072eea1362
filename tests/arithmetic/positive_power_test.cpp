// The real power of a positive base, against the library's own power: the same value once stored
// in single precision, within a few units of the last working-format bit before that, and exact
// where the library's is.
#include "arithmetic/positive_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace radiata {
namespace {

// The exponents the model raises to: those of the transforms, their reciprocals, the thinning
// relation's, and a few plain ones.
const long double exponents[] = {0.48283f,
                                 -0.15956f,
                                 0.23154f,
                                 2.0711223f,
                                 -0.62996737f,
                                 -1.1619201f,
                                 -0.52458f,
                                 0.41272f,
                                 1 / static_cast<long double>(-0.52458f),
                                 1 / static_cast<long double>(0.41272f),
                                 -0.2833f,
                                 0.2833f,
                                 -0.094574f,
                                 -10.57373f,
                                 0.5f,
                                 -0.5f,
                                 1.5f,
                                 0.1f,
                                 1 / static_cast<long double>(3.0f)};

// Units in the last place of the working format between a and b.
long double unitsApart(long double a, long double b) {
  return std::fabs(a - b) / std::ldexp(1.0L, std::ilogb(a) - 63);
}

TEST(PositivePower, StoresAsTheLibrarysPowerDoes) {
  // Bases spread over 2^-40 to 2^40, single-precision values and values between them.
  std::uint64_t seed = 12345;
  auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
  int differences = 0;
  long double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const auto bits = static_cast<std::uint32_t>(next() >> 32);
    const std::uint32_t floatBits = (bits & 0x7FFFFF) | ((87u + (bits >> 25) % 80u) << 23);
    float single;
    std::memcpy(&single, &floatBits, sizeof single);
    const long double base = single * (1 + static_cast<long double>(next() >> 40) * 0x1p-30L);
    for (const long double y : exponents) {
      const long double ours = positivePower(base, y);
      const long double library = std::pow(base, y);
      if (static_cast<float>(ours) != static_cast<float>(library)) ++differences;
      worst = std::max(worst, unitsApart(library, ours));
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_LE(worst, 8) << "units of the last working-format place";
}

TEST(PositivePower, ExactWhereThePowerIsAPowerOfTwo) {
  EXPECT_EQ(positivePower(4, 0.5L), 2);
  EXPECT_EQ(positivePower(16, 0.25L), 2);
  EXPECT_EQ(positivePower(0.25L, 0.5L), 0.5L);
  EXPECT_EQ(positivePower(0.25L, -1.5L), 8);
  EXPECT_EQ(positivePower(1, 0.41272f), 1);
}

TEST(PositivePower, WholeExponentsAreMultipliedOut) {
  EXPECT_EQ(positivePower(3, 2), 9);
  EXPECT_EQ(positivePower(10, 3), 1000);
  EXPECT_EQ(positivePower(1.1L, 2), std::pow(1.1L, 2.0L));
  EXPECT_EQ(positivePower(7, -1), std::pow(7.0L, -1.0L));
}

TEST(PositivePower, BeyondTheWorkingRange) {
  EXPECT_TRUE(std::isinf(positivePower(1e4000L, 1.5L)));
  EXPECT_EQ(positivePower(1e-4000L, 1.5L), 0);
  EXPECT_EQ(positivePower(std::numeric_limits<long double>::denorm_min(), 0.5L),
            std::pow(std::numeric_limits<long double>::denorm_min(), 0.5L));
}

TEST(PositivePower, AskedAgainGivesWhatAFreshStartGives) {
  // Bases that share a significand (2, 4, 0.5) or differ in the last bit, exponents that share
  // one (0.5, 1.5) or differ in the sign, more of them than are kept, each pair asked many times
  // over in an order that mixes them.
  const long double bases[] = {2, 4, 0.5L, 17.0f, std::nextafter(17.0L, 18.0L), 1e-30L};
  const long double powers[] = {0.5L,       1.5L,     -0.5L,     0.41272f, -1.1619201f, 3,
                                2.0711223f, 0.23154f, -0.15956f, 0.1f,     -0.52458f};
  std::vector<std::pair<long double, long double>> asked;
  for (int round = 0; round < 40; ++round) {
    asked.emplace_back(bases[round % 6], powers[round % 11]);
    asked.emplace_back(bases[(round * 5) % 6], powers[(round * 7) % 11]);
    asked.emplace_back(bases[0], powers[round % 3]);
  }
  std::vector<long double> inTurn;
  for (const auto& [x, y] : asked) inTurn.push_back(positivePower(x, y));
  // Each one on a thread of its own, where nothing has been asked before.
  for (std::size_t i = 0; i < asked.size(); ++i) {
    long double fresh = 0;
    std::thread([&] { fresh = positivePower(asked[i].first, asked[i].second); }).join();
    EXPECT_EQ(std::memcmp(&fresh, &inTurn[i], 10), 0)
        << asked[i].first << "^" << asked[i].second << ", asked as number " << i;
  }
}

}  // namespace
}  // namespace radiata
