// The program's arithmetic: single-precision stores, the checked working format, and the
// failures each operation raises.
#include "arithmetic/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/error_of.h"

namespace radiata {
namespace {

TEST(Arithmetic, FailingOperationsRaiseTheirErrorNumbers) {
  struct Case {
    const char* name;
    std::function<void()> operation;
    int error;
  };
  const Case cases[] = {
      {"0^-1", [] { pow(0, -1); }, 5},
      {"(-2)^0.5", [] { pow(-2, 0.5f); }, 5},
      {"(-8)^(1/3)", [] { pow(-8, Work(1) / 3); }, 5},
      {"(-2)^2^64", [] { pow(-2, Work::exactly(18446744073709551616.0L)); }, 5},
      {"ln 0", [] { ln(0); }, 5},
      {"ln -1", [] { ln(-1); }, 5},
      {"sqrt -1e-30", [] { sqrt(-1e-30f); }, 5},
      {"1 / 0", [] { Work(1) / 0; }, 11},
      {"-1 / 0", [] { Work(-1) / 0; }, 11},
      {"1 / -0", [] { Work(1) / -0.0f; }, 11},
      {"0 / 0", [] { Work(0) / 0; }, 6},
      {"exp 11357 beyond the working range", [] { exp(11357); }, 6},
      {"exp 88.8 stored", [] { store(exp(88.8f)); }, 6},
      {"1e30 * 1e30 stored", [] { store(Work(1e30f) * 1e30f); }, 6},
      {"working range product", [] { Work::exactly(1e4000L) * Work::exactly(1e4000L); }, 6},
      {"16-bit 32767.5", [] { toInt16(32767.5f); }, 6},
      {"16-bit 40000", [] { toInt16(40000); }, 6},
      {"16-bit -32769", [] { toInt16(-32769); }, 6},
      {"10^5000", [] { pow(10, 5000); }, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.operation), c.error) << c.name;
}

// Each operation fails on an infinite result of either sign and on nothing else: the largest
// finite values and the smallest denormal go through as they are, and so does a value that is not
// a number (which no operation of the program's own can make from finite operands).
TEST(Arithmetic, TheRangeCheckFailsOnInfiniteResultsAlone) {
  using limits = std::numeric_limits<long double>;
  const Work largest = Work::exactly(limits::max());
  EXPECT_EQ((largest + 0).value(), limits::max());
  EXPECT_EQ((-largest - 0).value(), -limits::max());
  EXPECT_EQ((Work::exactly(limits::denorm_min()) * 1).value(), limits::denorm_min());
  EXPECT_TRUE(std::isnan((Work::exactly(limits::quiet_NaN()) + 1).value()));
  EXPECT_EQ(errorOf([&] { -largest - largest; }), 6);
  EXPECT_EQ(errorOf([&] { largest / 0.5f; }), 6);
}

TEST(Arithmetic, PowerCases) {
  EXPECT_EQ(pow(0, 0).value(), 1.0L);
  EXPECT_EQ(pow(0, 0.5f).value(), 0.0L);
  EXPECT_EQ(pow(-2, 3).value(), -8.0L);
  EXPECT_EQ(pow(-2, 2).value(), 4.0L);
  EXPECT_EQ(store(pow(2, 0.5f)).value(), 1.4142135f);
  // A result below the working range is silently 0.
  EXPECT_EQ(pow(10, -5000).value(), 0.0L);
}

TEST(Arithmetic, ComparisonsAreExactAndDoNotFail) {
  EXPECT_TRUE(Work(-0.0f) == Work(0));
  EXPECT_TRUE(exp(88.8f) > 1);
  EXPECT_TRUE(Work(1e30f) * 1e30f > 1);
  // 0.1f is not 0.1: the comparison sees the single-precision value exactly.
  EXPECT_TRUE(Work(0.1f) > Work::exactly(0.1L));
}

TEST(Arithmetic, StoreRoundsOnceAndKeepsDenormals) {
  EXPECT_EQ(store(ln(1)).value(), 0.0f);
  EXPECT_EQ(store(exp(-104)).value(), 0.0f);
  const float denormal = store(exp(-100)).value();
  EXPECT_EQ(std::fpclassify(denormal), FP_SUBNORMAL);
  EXPECT_NEAR(denormal, 3.78e-44, 0.01e-44);
  EXPECT_EQ(store(Work::exactly(std::numeric_limits<float>::max())).value(),
            std::numeric_limits<float>::max());
  // Evaluated in the working format and rounded once: 1/3 + 1/3 + 1/3 stores as exactly 1.
  EXPECT_EQ(store(Work(1) / 3 + Work(1) / 3 + Work(1) / 3).value(), 1.0f);
}

TEST(Arithmetic, SquareRootOfNegativeZeroIsNegativeZero) {
  const long double root = sqrt(-0.0f).value();
  EXPECT_EQ(root, 0.0L);
  EXPECT_TRUE(std::signbit(root));
}

TEST(Arithmetic, FloorAndSixteenBitConversionRoundDifferently) {
  EXPECT_EQ(floor(-0.5f).value(), -1.0L);
  EXPECT_EQ(floor(Work(2.5f) + 0.5f).value(), 3.0L);
  const struct {
    float value;
    int whole;
  } conversions[] = {{2.5f, 2},  {3.5f, 4},         {-2.5f, -2},
                     {-0.5f, 0}, {32767.4f, 32767}, {-32768.5f, -32768}};
  for (const auto& c : conversions) EXPECT_EQ(toInt16(c.value), c.whole) << c.value;
}

TEST(Arithmetic, AFailureLeavesTheArithmeticAsItWas) {
  EXPECT_EQ(errorOf([] { store(exp(1000)); }), 6);
  EXPECT_EQ(errorOf([] { ln(0); }), 5);
  // Nothing sticky: the same operations give the same results and failures again.
  EXPECT_EQ(store(Work(1) / 4).value(), 0.25f);
  EXPECT_EQ(errorOf([] { store(exp(1000)); }), 6);
  EXPECT_EQ(store(exp(1)).value(), 2.7182817f);
}

TEST(Arithmetic, SignOfAValue) {
  EXPECT_EQ(sgn(-3).value(), -1.0L);
  EXPECT_EQ(sgn(0).value(), 0.0L);
  EXPECT_EQ(sgn(1e-45f).value(), 1.0L);
}

}  // namespace
}  // namespace radiata
