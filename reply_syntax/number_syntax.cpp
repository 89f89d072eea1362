#include "reply_syntax/number_syntax.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "arithmetic/failure.h"

namespace radiata {
namespace {

// Digits beyond the 18th significant one only count for the magnitude.
constexpr std::size_t keptDigits = 18;

// An exponent beyond this makes every number overflow or vanish; larger ones are held at it.
constexpr long exponentLimit = 1'000'000;

bool isTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of `c` as a digit in `radix`, or -1 when it is none.
int digitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < radix ? value : -1;
}

// Reads &H, &O or & and the digits that follow, from `pos` (at the '&'); no blanks inside.
std::size_t readWholeNumber(std::string_view text, std::size_t pos, WrittenNumber& number) {
  ++pos;
  number.radix = 8;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    number.radix = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    ++pos;
  }
  for (; pos < text.size() && digitValue(text[pos], number.radix) >= 0; ++pos) {
    if (number.digits.empty() && text[pos] == '0') continue;
    number.digits.push_back(text[pos]);
  }
  return pos;
}

// Reads a decimal number without its sign, from `pos`; blanks anywhere inside are passed over.
std::size_t readDecimalNumber(std::string_view text, std::size_t pos, WrittenNumber& number) {
  bool inExponent = false;
  bool exponentSignAllowed = false;
  bool exponentNegative = false;
  long exponentValue = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (isBlank(c)) continue;
    if (inExponent) {
      if (exponentSignAllowed && (c == '+' || c == '-')) {
        exponentNegative = c == '-';
        exponentSignAllowed = false;
      } else if (isDecimalDigit(c)) {
        exponentValue = std::min(exponentValue * 10 + (c - '0'), exponentLimit);
        exponentSignAllowed = false;
      } else {
        break;
      }
    } else if (isDecimalDigit(c)) {
      if (c == '0' && number.digits.empty()) {
        if (number.hasPoint) --number.exponent;
      } else if (number.digits.size() < keptDigits) {
        number.digits.push_back(c);
        if (number.hasPoint) --number.exponent;
      } else if (!number.hasPoint) {
        ++number.exponent;
      }
    } else if (c == '.' && !number.hasPoint) {
      number.hasPoint = true;
    } else if (isExponentLetter(c)) {
      number.hasExponent = inExponent = exponentSignAllowed = true;
    } else {
      break;
    }
  }
  number.exponent += exponentNegative ? -exponentValue : exponentValue;
  return pos;
}

// The magnitude of a number written as a whole number (no point, no exponent), when it is below
// 2^32; nothing otherwise.
std::optional<std::uint64_t> wholeMagnitude(const WrittenNumber& number) {
  if (number.hasPoint || number.hasExponent) return std::nullopt;
  if (number.exponent > 0) return std::nullopt;  // digits were dropped: 10^18 or more
  std::uint64_t value = 0;
  for (char c : number.digits) {
    value = value * static_cast<std::uint64_t>(number.radix) +
            static_cast<std::uint64_t>(digitValue(c, number.radix));
    if (value > 0xFFFF'FFFFu) return std::nullopt;
  }
  return value;
}

// % needs a whole number from -32768 to 32767, & one in the 32-bit range.
void checkTypeMark(const WrittenNumber& number) {
  if (number.typeMark != '%' && number.typeMark != '&') return;
  const std::uint64_t largest = number.typeMark == '%' ? 32767u : 2147483647u;
  const std::optional<std::uint64_t> magnitude = wholeMagnitude(number);
  if (!magnitude || *magnitude > largest + (number.negative ? 1u : 0u)) {
    fail(error::typeMismatch);
  }
}

// Octal digits as hexadecimal digits of the same value.
std::string octalAsHex(std::string_view octal) {
  std::string bits;
  for (char c : octal) {
    const int d = c - '0';
    bits += (d & 4) ? '1' : '0';
    bits += (d & 2) ? '1' : '0';
    bits += (d & 1) ? '1' : '0';
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int value = 0;
    for (std::size_t j = i; j < i + 4; ++j) value = value * 2 + (bits[j] - '0');
    hex += "0123456789abcdef"[value];
  }
  return hex;
}

// The number in the form the C library reads with correct rounding: decimal digits with a power
// of ten ("-125e-1"), or hexadecimal digits ("0x1f"). No decimal point, so the locale plays no
// part.
std::string libraryText(const WrittenNumber& number) {
  std::string text = number.negative ? "-" : "";
  if (number.radix == 10) {
    text += number.digits;
    text += 'e';
    text += std::to_string(number.exponent);
  } else {
    text += "0x";
    text += number.radix == 16 ? number.digits : octalAsHex(number.digits);
  }
  return text;
}

}  // namespace

NumberReading readNumber(std::string_view text, std::size_t start) {
  NumberReading reading;
  WrittenNumber& number = reading.number;
  std::size_t pos = start;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    number.negative = text[pos] == '-';
    ++pos;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
  }
  if (pos < text.size() && text[pos] == '&') {
    pos = readWholeNumber(text, pos, number);
  } else {
    pos = readDecimalNumber(text, pos, number);
  }
  if (pos < text.size() && isTypeMark(text[pos])) {
    number.typeMark = text[pos];
    ++pos;
  }
  reading.end = pos;
  return reading;
}

Single toSingle(const WrittenNumber& number) {
  checkTypeMark(number);
  if (number.digits.empty()) return Single(0.0f);
  const float value = std::strtof(libraryText(number).c_str(), nullptr);
  if (std::isinf(value)) fail(error::overflow);
  return Single(value);
}

double toDouble(const WrittenNumber& number) {
  checkTypeMark(number);
  if (number.digits.empty()) return 0;
  const double value = std::strtod(libraryText(number).c_str(), nullptr);
  if (std::isinf(value)) fail(error::overflow);
  return value;
}

}  // namespace radiata
