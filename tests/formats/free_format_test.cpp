// The free format of printed numbers, and whole-number texts.
#include "formats/free_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace radiata {
namespace {

TEST(FreeFormat, Texts) {
  struct Case {
    Single value;
    const char* expected;
  };
  const Case cases[] = {
      {1711.22f, " 1711.22"},
      {25.3f, " 25.3"},
      {3.14159f, " 3.14159"},
      {7.0f, " 7"},
      {0.0f, " 0"},
      {-0.0f, " 0"},  // zero has no sign, whichever zero it is
      {0.5f, " .5"},
      {0.0001f, " .0001"},
      {0.0000001f, " .0000001"},
      {store(Work(1) / 3), " .3333333"},
      {store(Work(2) / 3), " .6666667"},
      {-3.0f, "-3"},
      {-0.000001f, "-.000001"},
      {1234567.0f, " 1234567"},
      {123456.7f, " 123456.7"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {16777215.0f, " 1.677722E+07"},
      {0.001f, " .001"},
      {std::nextafter(0.001f, 0.0f), " 9.999999E-04"},
      {0.001234567f, " 1.234567E-03"},  // its last digit would stand 9 places after the point
      {0.00000015f, " 1.5E-07"},        // ... or 8
      {0.00000001f, " 1E-08"},
      {-1.5e-20f, "-1.5E-20"},
      {1e38f, " 1E+38"},
      // An exact tie rounds away from zero (12345665 lies halfway between 1234566 and 1234567 E1).
      {12345665.0f, " 1.234567E+07"},
      {-12345665.0f, "-1.234567E+07"},
      {0.099999998f, " .1"},  // the carry of the rounding adds a digit
      {std::nextafter(1.0f, 0.0f), " .9999999"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::min(), " 1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFree(c.value), c.expected) << "value " << c.value.value();
  }
}

TEST(FreeFormat, WholeNumbers) {
  struct Case {
    long value;
    const char* expected;
  };
  const Case cases[] = {
      {0, " 0"},
      {6, " 6"},
      {710, " 710"},
      {-12, "-12"},
      {-32768, "-32768"},
      {2147483647, " 2147483647"},
      {12345678, " 12345678"},  // never in exponent form
      {LONG_MIN, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatWhole(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace radiata
