// A second reading of the number syntax and of a text reply, written separately from the
// console's, for the fuzz targets to compare against: a sign, decimal digits with at most one
// point and blanks anywhere inside, an exponent after E or D, or &H, &O or & with digits and no
// blanks; then a type mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

// What a text's number converts to: a value, or the error number the conversion fails with.
struct ReferenceValue {
  double value = 0;
  int failure = 0;  // 6 (overflow) or 13 (type mismatch), 0 when the value stands
};

struct ReferenceNumber {
  std::size_t end = 0;  // just after the number and its type mark
  // Converts to the nearest single-precision value (`single`) or to the nearest double.
  ReferenceValue convert(bool single) const;

  bool negative = false;
  int radix = 10;
  std::string mantissa;  // as written, blanks removed: "12.50" (decimal) or "1f" (&H1f)
  bool hasPoint = false;
  bool hasExponent = false;
  bool exponentNegative = false;
  std::string exponentDigits;
  char typeMark = '\0';
};

// Reads the number that starts at `start`, after blanks.
ReferenceNumber readReferenceNumber(std::string_view text, std::size_t start);

// The text of a text reply: quoted, up to the closing quote with only blanks after it; else up
// to the end with trailing spaces removed, and no comma. Nothing when the reply is refused.
std::optional<std::string> referenceText(std::string_view line);

}  // namespace radiata::fuzz
