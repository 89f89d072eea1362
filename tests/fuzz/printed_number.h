// What a printed number tells of the value behind it: the range of values that print as it. A
// table field is rounded to its fraction digits, a free-format number to seven significant
// digits; a field marked "%" holds the number in full or in exponent form.
#pragma once

#include <optional>
#include <string_view>

namespace radiata::fuzz {

struct ValueRange {
  double low = 0, high = 0;  // both included

  bool meets(const ValueRange& other) const;
  bool positive() const { return low > 0; }
};

// A table field as written ("  13", " 12.3", " -0.0", "%1234", "% 1000E+07"); nothing when it is
// not a number.
std::optional<ValueRange> fieldRange(std::string_view field);

// A free-format number as written, without its trailing blank (" 25.3", "-.5", " 1.234568E+07").
std::optional<ValueRange> freeRange(std::string_view text);

// The values of a + b, a - b, a * b and a / b, and of the square root, for any values in the
// ranges; the division needs a divisor range clear of zero and the root a range of no negative
// values.
ValueRange operator+(const ValueRange& a, const ValueRange& b);
ValueRange operator-(const ValueRange& a, const ValueRange& b);
ValueRange operator*(const ValueRange& a, const ValueRange& b);
ValueRange operator/(const ValueRange& a, const ValueRange& b);
ValueRange sqrt(const ValueRange& a);
ValueRange exactly(double v);

// The whole numbers floor(v + 0.5) for the values v of the range: how the program rounds a
// removal to print it.
ValueRange roundedHalfUp(const ValueRange& a);

}  // namespace radiata::fuzz
