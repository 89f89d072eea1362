// The number a text starts with, and the first character and its code.
#include "reply_syntax/text_operations.h"

#include <gtest/gtest.h>

#include "arithmetic/failure.h"

namespace radiata {
namespace {

// What follows the number is ignored, so "1,2" gives 1, and a text that starts with no number
// gives 0. The result has double precision: 1e39, too large for a single, is kept, while 1e-400
// underflows to 0 without an error.
TEST(ValueOf, NumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"12", 12},     {"12.7", 12.7}, {"12abc", 12},  {" 1 2", 12},       {"abc", 0},
      {"", 0},        {"1e3", 1000},  {"-3", -3},     {"&H10", 16},       {"\t 15 years", 15},
      {"13.5", 13.5}, {"1,2", 1},     {"1e39", 1e39}, {"-40000", -40000}, {"15%", 15},
      {"Thin", 0},    {"&H10 %", 16}, {"1e-400", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(valueOf(c.text), c.value) << "[" << c.text << "]";
  }
}

TEST(ValueOf, FailuresAreOrdinaryErrors) {
  struct Case {
    const char* text;
    int error;
  };
  // Overflow starts beyond the largest double, about 1.8e308. A type mark sets its own limits:
  // 40000% is above 32767, and 1e3& has an exponent, which no whole number may have.
  const Case cases[] = {
      {"1e400", error::overflow},      {"-1e309", error::overflow},   {"1.5%", error::typeMismatch},
      {"40000%", error::typeMismatch}, {"1e3&", error::typeMismatch},
  };
  for (const Case& c : cases) {
    try {
      valueOf(c.text);
      // Reached only when valueOf returns; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "[" << c.text << "] did not fail";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.errorNumber(), c.error) << "[" << c.text << "]";
    }
  }
}

TEST(TextOperations, LeftPartAndCharacterCode) {
  EXPECT_EQ(leftPart("Thin", 1), "T");
  EXPECT_EQ(leftPart("Thin", 0), "");
  EXPECT_EQ(leftPart("Thin", 9), "Thin");
  EXPECT_EQ(leftPart("", 1), "");
  EXPECT_EQ(charCode("T"), 84);
  EXPECT_EQ(charCode("s"), 115);
  EXPECT_EQ(charCode("\xff"), 255);  // codes are 0 to 255, whatever the sign of char
  // The length is given because a view made from the bare literal would stop at the null byte and
  // be empty, which is the failing case below.
  EXPECT_EQ(charCode(std::string_view("\0x", 2)), 0);
  try {
    charCode("");
    ADD_FAILURE() << "an empty text has no character code";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.errorNumber(), error::illegalFunctionCall);
  }
}

}  // namespace
}  // namespace radiata
