#include "tests/fuzz/printed_number.h"

#include <algorithm>
#include <cmath>

namespace radiata::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double powerOfTen(int power) {
  static const double small[] = {1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3};
  return power >= -3 && power <= 3 ? small[power + 3] : std::pow(10.0, power);
}

// The parts of a printed number: its digits with the point, the power of ten after "E", and where
// its last digit stands.
struct Written {
  bool negative = false;
  double magnitude = 0;
  int lastDigitPower = 0;  // the power of ten of the last digit written
  int significant = 0;     // digits from the first that is not zero
};

std::optional<Written> readWritten(std::string_view text) {
  Written w;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') {
    w.negative = true;
    ++i;
  }
  double digits = 0;
  bool anyDigit = false;
  int fraction = -1;  // digits after the point, -1 without a point
  for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      if (fraction >= 0) return std::nullopt;
      fraction = 0;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    anyDigit = true;
    if (fraction >= 0) ++fraction;
    if (text[i] != '0' || w.significant > 0) ++w.significant;
  }
  if (!anyDigit) return std::nullopt;
  int power = 0;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size() && isDigit(text[i]); ++i) power = power * 10 + (text[i] - '0');
    if (down) power = -power;
  }
  if (i != text.size()) return std::nullopt;
  w.lastDigitPower = power - std::max(fraction, 0);
  w.magnitude = digits * powerOfTen(w.lastDigitPower);
  return w;
}

ValueRange around(const Written& w, double half) {
  const double low = std::max(w.magnitude - half, 0.0), high = w.magnitude + half;
  return w.negative ? ValueRange{-high, -low} : ValueRange{low, high};
}

// A little room at each end of a range, for the last bits of the values behind it.
double slack(double v) { return std::abs(v) * 1e-6 + 1e-30; }

}  // namespace

bool ValueRange::meets(const ValueRange& other) const {
  return low - slack(low) <= other.high + slack(other.high) &&
         other.low - slack(other.low) <= high + slack(high);
}

std::optional<ValueRange> fieldRange(std::string_view field) {
  if (!field.empty() && field[0] == '%') field.remove_prefix(1);
  const auto w = readWritten(field);
  if (!w) return std::nullopt;
  return around(*w, 0.5 * powerOfTen(w->lastDigitPower));
}

std::optional<ValueRange> freeRange(std::string_view text) {
  const auto w = readWritten(text);
  if (!w) return std::nullopt;
  if (w->magnitude == 0) return ValueRange{0, 0};
  // Seven significant digits were kept before the trailing zeros were dropped.
  const int power = static_cast<int>(std::floor(std::log10(w->magnitude))) - 6;
  return around(*w, 0.5 * powerOfTen(std::min(power, w->lastDigitPower)));
}

ValueRange operator+(const ValueRange& a, const ValueRange& b) {
  return {a.low + b.low, a.high + b.high};
}
ValueRange operator-(const ValueRange& a, const ValueRange& b) {
  return {a.low - b.high, a.high - b.low};
}
ValueRange operator*(const ValueRange& a, const ValueRange& b) {
  const double p[] = {a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high};
  return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}
ValueRange operator/(const ValueRange& a, const ValueRange& b) {
  return a * ValueRange{1 / b.high, 1 / b.low};
}
ValueRange sqrt(const ValueRange& a) { return {std::sqrt(a.low), std::sqrt(a.high)}; }
ValueRange exactly(double v) { return {v, v}; }

ValueRange roundedHalfUp(const ValueRange& a) {
  return {std::floor(a.low + 0.5), std::floor(a.high + 0.5)};
}

}  // namespace radiata::fuzz
