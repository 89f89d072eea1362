// Row templates: literal text and numeric fields ("###", "###.#", "#####") that a table row fills
// with values in order, rounding halves away from zero on the exact single-precision value, and
// marking a value too wide for its field with "%".
//   field "###.#": 12.25 -> " 12.3", -0.04 -> " -0.0", 999.96 -> "%1000.0"
//   field "#####": 99999.6 -> "%100000", 1E10 -> "% 1000E+07"
// Text from numbers only: writing a row on the console is console/row_printer.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/arithmetic.h"

namespace radiata {

// One numeric field: "###.#" has two digit positions before the point and one after it.
// What every value in the field needs is worked out once, when the field is read (settle).
struct FieldShape {
  int before = 0;
  int after = 0;
  bool point = false;
  // 10^after, the factor of a value rounded on whole numbers; 0 where the fraction is too long
  // for that.
  std::uint64_t factor = 0;
  // The rounded |value| · 10^after below which the value fits the field in full: [0] without a
  // sign, [1] with one; 0 where it never fits.
  std::uint64_t fitsBelow[2] = {0, 0};
  // The characters of a value that fits: the positions before the point, the point and the
  // fraction digits.
  int width = 0;
};

// The most characters the text of one value in one field takes: a "%", a sign, 39 integer digits,
// the point and 24 fraction digits, or the exponent form of a field.
inline constexpr std::size_t maxFieldText = 96;

// Writes the text of `value` in `shape`'s field at `out`, which has room for maxFieldText
// characters, and returns the end of what it wrote.
char* formatInto(const FieldShape& shape, Single value, char* out);

// The text of one value in one field, held.
struct FieldText {
  char chars[maxFieldText];
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};
inline void formatInto(const FieldShape& shape, Single value, FieldText& out) {
  out.size = static_cast<std::size_t>(formatInto(shape, value, out.chars) - out.chars);
}

// A template read once: each field with the literal text before it, and the literal text after
// the last field. Fails with 5 for a template with no field or a field of 25 or more positions.
// The template keeps a copy of its text, followed by literalBlock blanks, so that each of its
// literal texts can be copied in whole blocks (copyLiteral) without a call for a few characters.
class RowTemplate {
 public:
  explicit RowTemplate(std::string_view text);

  static constexpr std::size_t literalBlock = 16;

  struct Field {
    std::string_view literalBefore;  // after the previous field, or from the template's start
    FieldShape shape;
    std::string_view literalAfter;  // up to the next field, or to the template's end
  };
  const std::vector<Field>& fields() const { return fields_; }
  std::string_view literalAfterLast() const { return literalAfterLast_; }
  // The most characters that one field takes with the literal texts on both sides of it, with
  // room for the last literal block to run on.
  std::size_t mostPerField() const { return mostPerField_; }

 private:
  std::unique_ptr<char[]> text_;
  std::vector<Field> fields_;
  std::string_view literalAfterLast_;
  std::size_t mostPerField_ = 0;
};

// Copies a literal text of a template to `out`, which has room for its size rounded up to whole
// blocks of RowTemplate::literalBlock and for one block at least, and returns the end of the copy.
// The first block goes whatever the size, as nearly every literal text of a row fits in one.
inline char* copyLiteral(std::string_view literal, char* out) {
  std::memcpy(out, literal.data(), RowTemplate::literalBlock);
  for (std::size_t i = RowTemplate::literalBlock; i < literal.size();
       i += RowTemplate::literalBlock) {
    std::memcpy(out + i, literal.data() + i, RowTemplate::literalBlock);
  }
  return out + literal.size();
}

// The text of one value in one field, as a row writes it ("###.#" and 12.25 give " 12.3"). Fails
// with 5 when `field` is not one whole field of at most 24 positions.
std::string formatField(std::string_view field, Single value);

}  // namespace radiata
