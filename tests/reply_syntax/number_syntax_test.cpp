// Reading a number as it is written in a reply, and converting it to the nearest stored value.
#include "reply_syntax/number_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "arithmetic/failure.h"

namespace radiata {
namespace {

// The error number that converting the number at the start of `text` fails with, 0 if none.
int conversionFailure(const std::string& text, bool toDoublePrecision = false) {
  const WrittenNumber number = readNumber(text, 0).number;
  try {
    if (toDoublePrecision) {
      toDouble(number);
    } else {
      toSingle(number);
    }
  } catch (const Failure& failure) {
    return failure.errorNumber();
  }
  return 0;
}

TEST(NumberSyntax, WhereANumberEnds) {
  struct Case {
    const char* text;
    std::size_t end;
  };
  const Case cases[] = {
      {"12", 2},    {"12abc", 2}, {"12.5.3", 4},  {"1e5e3", 3}, {"1 000,2", 5}, {"25 30 15", 8},
      {"5-3", 1},   {"1e-5-", 4}, {"  -  7 ", 7}, {"15 %x", 4}, {"-", 1},       {"", 0},
      {"abc", 0},   {"&H1fG", 4}, {"&H 10", 2},   {"&O78", 3},  {"&8", 1},      {"&H10 %", 4},
      {"&H10&", 5}, {"1.5!#", 4}, {"e", 1},  // an exponent letter counts even with no digits around
                                             // it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readNumber(c.text, 0).end, c.end) << "[" << c.text << "]";
  }
  EXPECT_EQ(readNumber("9,  42,", 2).end, 6u);  // reading from within a reply
}

TEST(NumberSyntax, NearestSinglePrecisionValues) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"12", 12.0f},
      {"+7", 7.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-2.5", -2.5f},
      {"- 2 . 5", -2.5f},
      {"1 000", 1000.0f},
      {"25 30 15", 253015.0f},
      {"0.1", 0.1f},
      {"007.250", 7.25f},
      {"1e3", 1000.0f},
      {"1E+3", 1000.0f},
      {"1d-2", 0.01f},
      {"2.5D2", 250.0f},
      {"1 e - 2", 0.01f},
      {"1e", 1.0f},
      {"1e-", 1.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"", 0.0f},
      {"0e99999999999", 0.0f},
      {"16777217", 16777216.0f},  // halfway: to the even neighbour
      {"16777219", 16777220.0f},
      {"3.4028235677e38", std::numeric_limits<float>::max()},  // rounds down to the largest
      {"1e-45", std::numeric_limits<float>::denorm_min()},     // denormals are kept
      {"1e-50", 0.0f},
      {"123456789012345678999", 123456789012345678999.0f},
      // 1 + 2^-24 lies halfway between 1 and the next value up. The first 18 digits stay below
      // it, and the 19th, which would lift the number above it, is dropped.
      {"1.000000059604644776", 1.0f},
      {"1.0000000596046448", std::nextafter(1.0f, 2.0f)},
      {"&H10", 16.0f},
      {"&h1F", 31.0f},
      {"&O17", 15.0f},
      {"&o17", 15.0f},
      {"&17", 15.0f},
      {"&", 0.0f},
      {"&H", 0.0f},
      {"-&H10", -16.0f},
      {"&HFFFF", 65535.0f},
      {"&H1000001", 16777216.0f},
      {"&O100000001", 16777216.0f},
      {"&O100000003", 16777220.0f},
      {"15%", 15.0f},
      {"15 %", 15.0f},
      {"%", 0.0f},
      {"32767%", 32767.0f},
      {"-32768%", -32768.0f},
      {"-&H8000%", -32768.0f},
      {"2147483647&", 2147483647.0f},
      {"-2147483648&", -2147483648.0f},
      {"&H10&", 16.0f},
      {"1.5!", 1.5f},
      {"1.5#", 1.5f},
      {"1e3!", 1000.0f},
  };
  for (const Case& c : cases) {
    const Single value = toSingle(readNumber(c.text, 0).number);
    EXPECT_EQ(value.value(), c.value) << "[" << c.text << "]";
  }
}

TEST(NumberSyntax, ConversionFailures) {
  struct Case {
    const char* text;
    int error;
  };
  const Case cases[] = {
      {"1e39", error::overflow},
      {"-1e39", error::overflow},
      {"3.4028236e38", error::overflow},
      {"1e99999999999999999999", error::overflow},
      {"&H100000000000000000000000000000000", error::overflow},  // 2^128
      {"&HFFFFFF00000000000000000000000000", 0},                 // the largest value
      {"&HFFFFFF80000000000000000000000000", error::overflow},   // halfway above it
      {"1.5%", error::typeMismatch},
      {"1e1%", error::typeMismatch},
      {"1e0%", error::typeMismatch},  // an exponent, even of zero or below, makes no whole number
      {"150e-1%", error::typeMismatch},
      {"1e0&", error::typeMismatch},
      {"15.%", error::typeMismatch},
      {"32768%", error::typeMismatch},
      {"-32769%", error::typeMismatch},
      {"&HFFFF%", error::typeMismatch},  // the unsigned value of the digits, 65535
      {"2147483648&", error::typeMismatch},
      {"-2147483649&", error::typeMismatch},
      {"1.5&", error::typeMismatch},
      {"1234567890123456789012%", error::typeMismatch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(conversionFailure(c.text), c.error) << "[" << c.text << "]";
  }
}

TEST(NumberSyntax, DoublePrecision) {
  EXPECT_EQ(toDouble(readNumber("0.1", 0).number), 0.1);
  EXPECT_EQ(toDouble(readNumber("1e39", 0).number), 1e39);
  EXPECT_EQ(toDouble(readNumber("&O777", 0).number), 511.0);
  // 1 + 2^-53 lies halfway between 1 and the next double; the 19th digit would lift it above.
  EXPECT_EQ(toDouble(readNumber("1.000000000000000112", 0).number), 1.0);
  EXPECT_EQ(conversionFailure("1e309", true), error::overflow);
  EXPECT_EQ(conversionFailure("1.5%", true), error::typeMismatch);
}

}  // namespace
}  // namespace radiata
