/*
 * Splits a written number into its parts and works out its value, and separately takes the text
 * out of a line. readReferenceNumber only sorts characters into sign, radix, mantissa, exponent
 * and type mark; convert then rebuilds a plain text from those parts and leaves the rounding to
 * strtof or strtod. Numbers out of range therefore show up only in convert, as a zero value with a
 * nonzero code beside it.
 */
#include "tests/fuzz/reference_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace radiata::fuzz {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool decimal(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no digit of the radix, so '9' ends an octal number but not a
// hexadecimal one.
int digitIn(char c, int radix) {
  const std::string_view all = "0123456789abcdef";
  const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
  const std::size_t at = all.find(lower);
  return at != std::string_view::npos && static_cast<int>(at) < radix ? static_cast<int>(at) : -1;
}

// The decimal mantissa with every significant digit after the 18th made a zero, so that it
// counts only for the magnitude, and the power of ten of the exponent part (held within ±10^7).
std::string decimalText(const ReferenceNumber& n) {
  std::string text = n.negative ? "-" : "";
  int significant = 0;
  for (char c : n.mantissa) {
    if (c == '.') {
      text += c;
      continue;
    }
    // Leading zeros do not count: in "0.0012" the 1 is the first significant digit.
    if (c != '0' || significant > 0) ++significant;
    text += significant > 18 ? '0' : c;
  }
  long power = 0;
  // Capping at every step keeps a long row of exponent digits from overflowing the long.
  for (char c : n.exponentDigits) power = std::min(power * 10 + (c - '0'), 10'000'000L);
  text += 'e' + std::to_string(n.exponentNegative ? -power : power);
  return text;
}

// The magnitude of a number written without point and exponent, or -1 when it is 2^40 or more.
long long wholeMagnitude(const ReferenceNumber& n) {
  if (n.hasPoint || n.hasExponent) return -1;
  long long value = 0;
  for (char c : n.mantissa) {
    value = value * n.radix + digitIn(c, n.radix);
    // Testing after each digit keeps the product far inside a long long, however long the mantissa
    // is.
    if (value >= (1LL << 40)) return -1;
  }
  return value;
}

std::string hexText(const ReferenceNumber& n) {
  if (n.radix == 16) return "0x" + n.mantissa;
  // Octal digits are three bits each; four bits make a hexadecimal digit.
  std::string bits;
  for (char c : n.mantissa) {
    const int d = c - '0';
    bits += {static_cast<char>('0' + (d >> 2)), static_cast<char>('0' + ((d >> 1) & 1)),
             static_cast<char>('0' + (d & 1))};
  }
  // Padding goes in front so that the value stays: octal 17 is 001111, padded to 00001111, which
  // gives 0x00f, or 15. The outer modulo adds nothing when the bits already fill whole groups.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex = "0x0";
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    hex += "0123456789abcdef"[std::stoi(bits.substr(i, 4), nullptr, 2)];
  }
  return hex;
}

}  // namespace

ReferenceValue ReferenceNumber::convert(bool single) const {
  if (typeMark == '%' || typeMark == '&') {
    const long long largest = typeMark == '%' ? 32767 : 2147483647;
    const long long magnitude = wholeMagnitude(*this);
    // The negative side reaches one further, so -32768% passes and 32768% does not. This comes
    // before the test for zero, so "0.0%" also gives 13, for its point.
    if (magnitude < 0 || magnitude > largest + (negative ? 1 : 0)) return {0, 13};
  }
  bool anyDigit = false;
  for (char c : mantissa) anyDigit = anyDigit || (c != '.' && c != '0');
  // An empty mantissa or a lone point ends here too, so the C library never gets a text without
  // digits.
  if (!anyDigit) return {0, 0};
  std::string text = radix == 10 ? decimalText(*this) : hexText(*this);
  // decimalText has already written the sign; hexText leaves it out.
  if (radix != 10 && negative) text.insert(0, "-");
  // strtof rounds the text once; going through a double first could round twice.
  const double value =
      single ? std::strtof(text.c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return {0, 6};
  return {value, 0};
}

ReferenceNumber readReferenceNumber(std::string_view text, std::size_t start) {
  ReferenceNumber n;
  std::size_t i = start;
  auto skipBlanks = [&] {
    while (i < text.size() && blank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    n.negative = text[i++] == '-';
    skipBlanks();
  }
  if (i < text.size() && text[i] == '&') {
    ++i;
    n.radix = 8;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
      n.radix = 16;
      ++i;
    } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
      ++i;
    }
    while (i < text.size() && digitIn(text[i], n.radix) >= 0) n.mantissa += text[i++];
  } else {
    // Mantissa, then the exponent letter, its sign directly after it, and its digits; blanks
    // anywhere in between are passed over.
    enum class Part { mantissa, exponentSign, exponentDigits } part = Part::mantissa;
    // "1 2E 3" gives mantissa "12" and exponent digits "3". A second point, or a sign after
    // exponent digits, ends the number.
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (blank(c)) continue;
      if (part == Part::mantissa && (decimal(c) || (c == '.' && !n.hasPoint))) {
        n.hasPoint = n.hasPoint || c == '.';
        n.mantissa += c;
      } else if (part == Part::mantissa && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
        n.hasExponent = true;
        part = Part::exponentSign;
      } else if (part == Part::exponentSign && (c == '+' || c == '-')) {
        n.exponentNegative = c == '-';
        part = Part::exponentDigits;
      } else if (part != Part::mantissa && decimal(c)) {
        n.exponentDigits += c;
        part = Part::exponentDigits;
      } else {
        break;
      }
    }
  }
  if (i < text.size() && std::string_view("!#%&").find(text[i]) != std::string_view::npos) {
    n.typeMark = text[i++];
  }
  // In a decimal number the blanks after the last digit are already passed, so the end lies beyond
  // them.
  n.end = i;
  return n;
}

std::optional<std::string> referenceText(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  const std::string_view rest = line.substr(start);
  if (!rest.empty() && rest[0] == '"') {
    const std::size_t close = rest.find('"', 1);
    // Without a closing quote the text runs to the end of the line, trailing blanks included.
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    if (rest.find_first_not_of(" \t", close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  // Only spaces are cut here; a trailing tab stays in the text.
  const std::size_t last = rest.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? "" : rest.substr(0, last + 1));
}

}  // namespace radiata::fuzz
