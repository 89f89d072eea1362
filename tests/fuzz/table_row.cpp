#include "tests/fuzz/table_row.h"

#include <algorithm>

namespace radiata::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct FieldShape {
  int before, after;
  bool point;
};
constexpr std::array<FieldShape, rowFieldCount> rowFields = {
    {{3, 0, false}, {3, 1, true}, {5, 0, false}, {3, 1, true}, {3, 1, true}, {5, 0, false}}};
constexpr std::string_view fieldGap = "      ";

std::size_t digitsAt(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - pos;
}

// The point and the fraction digits of a field, from `pos`; the end, or npos when they are not
// there.
std::size_t fractionEnd(std::string_view text, std::size_t pos, const FieldShape& shape) {
  if (!shape.point) return pos;
  if (pos >= text.size() || text[pos] != '.') return std::string_view::npos;
  const std::size_t digits = std::min<std::size_t>(digitsAt(text, pos + 1), shape.after);
  return digits == static_cast<std::size_t>(shape.after) ? pos + 1 + digits
                                                         : std::string_view::npos;
}

// Where a field written at `pos` ends, or npos when no field of the shape is written there: the
// value in its width (blanks, sign, digits without a leading zero, fraction), or "%" and the value
// in full when it is one to four characters too wide, or "%" and its exponent form.
std::size_t fieldEnd(std::string_view text, std::size_t pos, const FieldShape& shape) {
  constexpr auto none = std::string_view::npos;
  if (pos < text.size() && text[pos] == '%') {
    // Exponent form: a blank or "-", one digit fewer than the field has before its point, the
    // fraction, "E", a sign and two digits.
    std::size_t i = pos + 1;
    const std::size_t mantissa = static_cast<std::size_t>(shape.before - 1);
    if (i < text.size() && (text[i] == ' ' || text[i] == '-') &&
        digitsAt(text, i + 1) == mantissa) {
      const std::size_t e = fractionEnd(text, i + 1 + mantissa, shape);
      if (e != none && e + 4 <= text.size() && text[e] == 'E' &&
          (text[e + 1] == '+' || text[e + 1] == '-') && digitsAt(text, e + 2) >= 2) {
        return e + 4;
      }
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    const std::size_t k = digitsAt(text, i);
    const int excess = static_cast<int>(k) + (negative ? 1 : 0) - shape.before;
    if (k == 0 || excess < 1 || excess > 4 || (k > 1 && text[i] == '0')) return none;
    return fractionEnd(text, i + k, shape);
  }
  const std::size_t width =
      static_cast<std::size_t>(shape.before + (shape.point ? 1 + shape.after : 0));
  if (pos + width > text.size()) return none;
  std::size_t i = pos;
  while (i < pos + width && text[i] == ' ') ++i;
  if (i < pos + width && text[i] == '-') ++i;
  const std::size_t k = digitsAt(text, i);
  if (k == 0 || (k > 1 && text[i] == '0')) return none;
  const std::size_t end = fractionEnd(text, i + k, shape);
  return end == pos + width ? end : none;
}

}  // namespace

RowStart readRowStart(std::string_view line) {
  RowStart row;
  if (line.empty() || line[0] != ' ') return row;
  std::size_t pos = 1;
  for (std::size_t f = 0; f < rowFields.size(); ++f) {
    const std::size_t end = fieldEnd(line, pos, rowFields[f]);
    if (end == std::string_view::npos) return row;
    row.text[f] = line.substr(pos, end - pos);
    if (f + 1 == rowFields.size()) {
      row.fields = 6;
      row.end = end;
      return row;
    }
    if (line.substr(end, fieldGap.size()) != fieldGap) return row;
    pos = end + fieldGap.size();
    row.fields = static_cast<int>(f + 1);
    row.end = pos;
  }
  return row;
}

bool isCompleteRow(std::string_view line) {
  const RowStart row = readRowStart(line);
  return row.fields == 6 && row.end == line.size();
}

bool isRowCutByFailure(std::string_view line) {
  const RowStart row = readRowStart(line);
  return row.fields == 4 && row.end == line.size();
}

}  // namespace radiata::fuzz
