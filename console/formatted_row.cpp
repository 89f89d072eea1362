#include "console/formatted_row.h"

#include <algorithm>

#include "console/exact_decimal.h"
#include "console/failure.h"

namespace radiata {
namespace {

// The most digit positions (before and after the point together) that a field may have.
constexpr int maxFieldDigits = 24;

// A run of "#" in the template, with at most one "." inside it or in front of it: "###.#" has two
// digit positions before the point and one after it.
struct FieldShape {
  int before = 0;
  int after = 0;
  bool point = false;
  std::size_t length = 0;  // characters it takes in the template
};

bool startsField(std::string_view text, std::size_t i) {
  return text[i] == '#' || (text[i] == '.' && i + 1 < text.size() && text[i + 1] == '#');
}

// Where the next field starts at or after `from`, or npos when only literal text is left.
std::size_t findField(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (startsField(text, i)) return i;
  }
  return std::string_view::npos;
}

FieldShape readField(std::string_view text, std::size_t start) {
  FieldShape shape;
  std::size_t i = start;
  for (; i < text.size() && text[i] == '#'; ++i) ++shape.before;
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '#') {
    shape.point = true;
    for (++i; i < text.size() && text[i] == '#'; ++i) ++shape.after;
  }
  shape.length = i - start;
  return shape;
}

// A template needs at least one field, and no field may be wider than the digits a value can
// fill; anything else is an illegal function call.
void checkTemplate(std::string_view text) {
  std::size_t at = findField(text, 0);
  if (at == std::string_view::npos) fail(error::illegalFunctionCall);
  for (; at != std::string_view::npos; at = findField(text, at)) {
    const FieldShape shape = readField(text, at);
    if (shape.before + shape.after > maxFieldDigits) fail(error::illegalFunctionCall);
    at += shape.length;
  }
}

// The text of one formatted field, built without allocating: at most a "%", a sign, 39 integer
// digits, the point and 24 fraction digits, or the exponent form of a field.
class FieldText {
 public:
  void put(char c) { chars_[size_++] = c; }
  // The digits of `number` at the powers of ten from `high` down to `low`.
  void putDigits(const Decimal& number, int high, int low) {
    for (int place = high; place >= low; --place) put(number.digitAt(place));
  }
  void putBlanks(int count) {
    for (int i = 0; i < count; ++i) put(' ');
  }
  std::string_view view() const { return {chars_, size_}; }

 private:
  char chars_[96];
  std::size_t size_ = 0;
};

// A value whose sign and integer digits overflow the field by five or more: "%", a blank or "-",
// the mantissa with as many digits before the point as the field has before its point less one
// and as many after as the field has after it, rounded on the exact value, and the power of ten.
void putExponentForm(const FieldShape& shape, const Decimal& exact, bool negative, FieldText& out) {
  int before = std::max(shape.before - 1, 0);
  // A field of a single "#" still shows one digit.
  if (before + shape.after == 0) before = 1;
  const Decimal rounded = roundToPlace(exact, exact.exponent - (before + shape.after) + 1);
  const int top = rounded.exponent;
  out.put('%');
  out.put(negative ? '-' : ' ');
  out.putDigits(rounded, top, top - before + 1);
  if (shape.point) {
    out.put('.');
    out.putDigits(rounded, top - before, top - before - shape.after + 1);
  }
  // The power places `before` digits in front of the point; a value that overflows a field by five
  // digits has a power of at least 5, and a single-precision value one of at most 39.
  const int power = top - before + 1;
  const int magnitude = power < 0 ? -power : power;
  out.put('E');
  out.put(power < 0 ? '-' : '+');
  out.put(static_cast<char>('0' + magnitude / 10));
  out.put(static_cast<char>('0' + magnitude % 10));
}

void formatInto(const FieldShape& shape, float value, FieldText& out) {
  const bool negative = value < 0;
  const Decimal rounded = roundedDecimal(value, -shape.after);
  // k: the digits of the rounded integer part, none when the rounded magnitude is below 1.
  const int k = rounded.isZero() || rounded.exponent < 0 ? 0 : rounded.exponent + 1;
  const int needed = k + (negative ? 1 : 0);
  const int excess = needed - shape.before;
  if (excess >= 5) {
    putExponentForm(shape, exactDecimal(value), negative, out);
    return;
  }
  if (excess > 0) {
    out.put('%');
  } else if (k >= 1) {
    out.putBlanks(-excess);
  } else if (excess < 0) {
    // Below 1, a free position holds a "0" before the point; if the sign takes the only free
    // position there is neither blank nor "0": -0.5 in "#.#" is "-.5".
    out.putBlanks(-excess - 1);
  }
  if (negative) out.put('-');
  if (k >= 1) {
    out.putDigits(rounded, k - 1, 0);
  } else if (excess < 0) {
    out.put('0');
  }
  if (shape.point) {
    out.put('.');
    out.putDigits(rounded, -1, -shape.after);
  }
}

}  // namespace

RowPrinter::RowPrinter(Console& console, std::string_view rowTemplate)
    : console_(console), rowTemplate_(rowTemplate) {
  checkTemplate(rowTemplate_);
}

void RowPrinter::field(Single value) {
  const std::string_view text = rowTemplate_;
  // At the start of the template the literal text before its first field comes first; after a
  // field, the literal text that followed it has been written already.
  const std::size_t start = findField(text, position_);
  console_.writeChars(text.substr(position_, start - position_));
  const FieldShape shape = readField(text, start);
  FieldText formatted;
  formatInto(shape, value.value(), formatted);
  console_.writeChars(formatted.view());

  const std::size_t after = start + shape.length;
  const std::size_t next = findField(text, after);
  console_.writeChars(text.substr(after, next - after));
  // More values than fields start the template again, on the same line.
  position_ = next == std::string_view::npos ? 0 : next;
}

void RowPrinter::end() { console_.endLine(); }

void printRow(Console& console, std::string_view rowTemplate,
              std::initializer_list<Single> values) {
  RowPrinter row(console, rowTemplate);
  for (const Single value : values) row.field(value);
  row.end();
}

std::string formatField(std::string_view field, Single value) {
  if (field.empty() || !startsField(field, 0)) fail(error::illegalFunctionCall);
  const FieldShape shape = readField(field, 0);
  if (shape.length != field.size() || shape.before + shape.after > maxFieldDigits) {
    fail(error::illegalFunctionCall);
  }
  FieldText formatted;
  formatInto(shape, value.value(), formatted);
  return std::string(formatted.view());
}

}  // namespace radiata
