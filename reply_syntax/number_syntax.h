// The way a number is written in a reply, shared by the numeric prompt and `valueOf`: an optional
// sign, decimal digits with at most one point, an optional exponent (E or D in either case, an
// optional sign, digits), with blanks anywhere inside ignored; or, instead of a decimal number,
// &H and hexadecimal digits, &O or & and octal digits, with no blanks inside. A type mark may
// follow: ! and # are ignored, % asks for a 16-bit and & for a 32-bit whole number.
//
// Reading a number and converting it are separate steps, so that a reply can be split into its
// fields first and converted only when it has the right number of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/arithmetic.h"

namespace radiata {

// A number as written, read but not yet converted.
struct WrittenNumber {
  bool negative = false;
  // 10 for a decimal number, 16 for &H, 8 for &O and &.
  int radix = 10;
  // The significant digits, without leading zeros; for a decimal number at most the first 18 of
  // them. Empty for a number whose value is 0.
  std::string digits;
  // For a decimal number, the power of ten of the last digit kept: 12.5 is 125 with -1, and
  // 1.5E3 is 15 with 2.
  long exponent = 0;
  bool hasPoint = false;
  bool hasExponent = false;
  // '!', '#', '%' or '&' when a type mark follows the number, else '\0'.
  char typeMark = '\0';
};

// A blank inside a reply: a space or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the number that starts at `start`, after blanks; `end` is the position just after it and
// its type mark (blanks after a decimal number count as inside it, so they may be taken too). A
// text that holds no digits there (a lone sign or point, or none at all) reads as the number 0.
struct NumberReading {
  WrittenNumber number;
  std::size_t end = 0;
};
NumberReading readNumber(std::string_view text, std::size_t start);

// The nearest single-precision value: fails with 6 when it lies beyond the single-precision range
// and with 13 when the type mark does not fit the number.
Single toSingle(const WrittenNumber& number);

// The nearest double-precision value: fails with 6 beyond the double range and with 13 when the
// type mark does not fit the number.
double toDouble(const WrittenNumber& number);

}  // namespace radiata
