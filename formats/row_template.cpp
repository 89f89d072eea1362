#include "formats/row_template.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "arithmetic/exact_decimal.h"
#include "arithmetic/failure.h"
#include "formats/exponent_form.h"

namespace radiata {
namespace {

// The most digit positions (before and after the point together) that a field may have.
constexpr int maxFieldDigits = 24;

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

// No field may be wider than the digits a value can fill.
void checkWidth(const FieldShape& shape) {
  if (shape.before + shape.after > maxFieldDigits) fail(error::illegalFunctionCall);
}

// Characters written one after another from a start.
class FieldWriter {
 public:
  explicit FieldWriter(char* start) : at_(start) {}
  char* end() const { return at_; }
  void put(char c) { *at_++ = c; }
  void put(const char* chars, int count) {
    std::memcpy(at_, chars, static_cast<std::size_t>(count));
    at_ += count;
  }
  void putBlanks(int count) {
    std::memset(at_, ' ', static_cast<std::size_t>(count));
    at_ += count;
  }

 private:
  char* at_;
};

// The digits of `number` at the powers of ten from `high` down to `low`.
void putDigits(FieldWriter& out, const Decimal& number, int high, int low) {
  for (int place = high; place >= low; --place) out.put(number.digitAt(place));
}

// A value whose sign and integer digits overflow the field by five or more: "%", a blank or "-",
// the mantissa with as many digits before the point as the field has before its point less one
// and as many after as the field has after it, rounded on the exact value, and the power of ten.
void putExponentForm(const FieldShape& shape, const Decimal& exact, bool negative,
                     FieldWriter& out) {
  int before = std::max(shape.before - 1, 0);
  // A field of a single "#" still shows one digit.
  if (before + shape.after == 0) before = 1;
  const Decimal rounded = roundToPlace(exact, exact.exponent - (before + shape.after) + 1);
  const int top = rounded.exponent;
  out.put('%');
  out.put(negative ? '-' : ' ');
  putDigits(out, rounded, top, top - before + 1);
  if (shape.point) {
    out.put('.');
    putDigits(out, rounded, top - before, top - before - shape.after + 1);
  }
  // The power places `before` digits in front of the point; a value that overflows a field by five
  // digits has a power of at least 5, and a single-precision value one of at most 39.
  for (const char c : exponentText(top - before + 1)) out.put(c);
}

// The magnitude of a value rounded to a field's decimals: the digits of its integer part (none
// when it is below 1) followed by the field's fraction digits.
struct RoundedDigits {
  char digits[maxFieldDigits + 40];  // up to 39 integer digits
  int integerCount = 0;
};

RoundedDigits roundedDigits(float value, int decimals) {
  RoundedDigits result;
  if (const std::optional<std::uint64_t> scaled = roundedScaled(value, decimals)) {
    // The digits of |value| · 10^decimals, rounded, with zeros in front up to the fraction's
    // length; those before the last `decimals` are the integer part.
    char reversed[20];
    int count = 0;
    for (std::uint64_t n = *scaled; n != 0; n /= 10) {
      reversed[count++] = static_cast<char>('0' + n % 10);
    }
    while (count < decimals) reversed[count++] = '0';
    for (int i = 0; i < count; ++i) result.digits[i] = reversed[count - 1 - i];
    result.integerCount = count - decimals;
    return result;
  }
  const Decimal rounded = roundToPlace(exactDecimal(value), -decimals);
  result.integerCount = rounded.isZero() || rounded.exponent < 0 ? 0 : rounded.exponent + 1;
  int i = 0;
  for (int place = result.integerCount - 1; place >= -decimals; --place) {
    result.digits[i++] = rounded.digitAt(place);
  }
  return result;
}

// The powers of ten that a whole number below 2^64 can reach.
constexpr std::uint64_t powersOfTen[] = {1,
                                         10,
                                         100,
                                         1'000,
                                         10'000,
                                         100'000,
                                         1'000'000,
                                         10'000'000,
                                         100'000'000,
                                         1'000'000'000,
                                         10'000'000'000,
                                         100'000'000'000,
                                         1'000'000'000'000,
                                         10'000'000'000'000,
                                         100'000'000'000'000,
                                         1'000'000'000'000'000,
                                         10'000'000'000'000'000,
                                         100'000'000'000'000'000,
                                         1'000'000'000'000'000'000,
                                         10'000'000'000'000'000'000u};
constexpr int powersOfTenCount = 20;

// The number of digits of a whole number (0 has none) known to have at least `count`.
int digitCount(std::uint64_t whole, int count) {
  while (count < powersOfTenCount && whole >= powersOfTen[count]) ++count;
  return count;
}

// The facts of a field that every value in it needs, worked out once from its shape.
void settle(FieldShape& shape) {
  constexpr int mostScaledDecimals = 8;
  if (shape.after <= mostScaledDecimals) shape.factor = powersOfTen[shape.after];
  for (int sign = 0; sign <= 1; ++sign) {
    const int digits = shape.before - sign + shape.after;
    if (shape.before < sign) {
      shape.fitsBelow[sign] = 0;
    } else if (digits >= powersOfTenCount) {
      shape.fitsBelow[sign] = UINT64_MAX;
    } else {
      shape.fitsBelow[sign] = powersOfTen[digits];
    }
  }
  shape.width = shape.before + (shape.point ? 1 + shape.after : 0);
}

// The field that starts at `start`, a run of "#" with at most one "." inside it or in front of
// it, and the number of characters it takes in the template.
FieldShape readField(std::string_view text, std::size_t start, std::size_t& length) {
  FieldShape shape;
  std::size_t i = start;
  for (; i < text.size() && text[i] == '#'; ++i) ++shape.before;
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '#') {
    shape.point = true;
    for (++i; i < text.size() && text[i] == '#'; ++i) ++shape.after;
  }
  length = i - start;
  settle(shape);
  return shape;
}

// The text of a value rounded on whole numbers, `scaled` being |value| · 10^after rounded, ending
// at `end`: written from the right end leftwards, the fraction digits and the point, the integer
// digits (when `integerDigits`; none leaves a "0" out where the sign takes the only position), the
// sign, and the blanks in front. The blanks are laid first, as many as the widest field can have,
// which the room at `start` always holds; the text then overwrites them. Folded into each of its
// two callers, which hand it the field and the value in registers.
[[gnu::always_inline]] inline char* putScaled(const FieldShape& shape, std::uint64_t scaled,
                                              bool negative, bool integerDigits, char* start,
                                              char* end) {
  static constexpr char digitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::memset(start, ' ', maxFieldDigits);
  char* at = end;
  // A point always has a digit after it.
  if (shape.point) {
    *--at = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
    for (int i = 1; i < shape.after; ++i) {
      *--at = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
    *--at = '.';
  }
  if (integerDigits) {
    // Two digits at a time while three or more are left, then the last one or two.
    for (; scaled >= 100; scaled /= 100) {
      at -= 2;
      std::memcpy(at, digitPairs + 2 * (scaled % 100), 2);
    }
    if (scaled >= 10) {
      at -= 2;
      std::memcpy(at, digitPairs + 2 * scaled, 2);
    } else {
      *--at = static_cast<char>('0' + scaled);
    }
  }
  if (negative) *--at = '-';
  return end;
}

// Any value: the "%" of a value too wide for its field, and the exponent form.
char* putAny(const FieldShape& shape, float value, bool negative, char* start) {
  FieldWriter out(start);
  const RoundedDigits rounded = roundedDigits(value, shape.after);
  const int k = rounded.integerCount;
  const int needed = k + (negative ? 1 : 0);
  const int excess = needed - shape.before;
  if (excess >= 5) {
    putExponentForm(shape, exactDecimal(value), negative, out);
    return out.end();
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
    out.put(rounded.digits, k);
  } else if (excess < 0) {
    out.put('0');
  }
  if (shape.point) {
    out.put('.');
    out.put(rounded.digits + k, shape.after);
  }
  return out.end();
}

}  // namespace

char* formatInto(const FieldShape& shape, Single single, char* start) {
  const float value = single.value();
  const bool negative = value < 0;
  // Nearly every value of a table is rounded on whole numbers and fits its field, or overflows it
  // by fewer than five characters and is written in full after a "%".
  if (shape.factor != 0) {
    if (const std::optional<std::uint64_t> scaled = roundedTimes(value, shape.factor)) {
      const int sign = negative ? 1 : 0;
      if (*scaled < shape.fitsBelow[sign]) {
        return putScaled(shape, *scaled, negative, shape.before > sign, start, start + shape.width);
      }
      // It does not fit, so it has more digits than the field's positions less the sign.
      const int integerDigits = std::max(
          digitCount(*scaled, std::max(shape.before - sign + shape.after, 0)) - shape.after, 0);
      if (integerDigits + sign - shape.before < 5) {
        *start = '%';
        return putScaled(shape, *scaled, negative, integerDigits > 0, start + 1,
                         start + 1 + integerDigits + sign + (shape.width - shape.before));
      }
    }
  }
  return putAny(shape, value, negative, start);
}

RowTemplate::RowTemplate(std::string_view original)
    : text_(std::make_unique<char[]>(original.size() + literalBlock)) {
  std::memcpy(text_.get(), original.data(), original.size());
  std::memset(text_.get() + original.size(), ' ', literalBlock);
  const std::string_view text(text_.get(), original.size());
  std::size_t literalStart = 0;
  for (std::size_t at = findField(text, 0); at != std::string_view::npos;
       at = findField(text, literalStart)) {
    std::size_t length = 0;
    const FieldShape shape = readField(text, at, length);
    checkWidth(shape);
    const std::string_view literal = text.substr(literalStart, at - literalStart);
    if (!fields_.empty()) fields_.back().literalAfter = literal;
    fields_.push_back({literal, shape, {}});
    literalStart = at + length;
  }
  // A template needs at least one field.
  if (fields_.empty()) fail(error::illegalFunctionCall);
  literalAfterLast_ = text.substr(literalStart);
  fields_.back().literalAfter = literalAfterLast_;
  std::size_t longestLiteral = 0;
  for (const Field& field : fields_) {
    longestLiteral =
        std::max({longestLiteral, field.literalBefore.size(), field.literalAfter.size()});
  }
  mostPerField_ = 2 * longestLiteral + maxFieldText + literalBlock;
}

std::string formatField(std::string_view field, Single value) {
  if (field.empty() || !startsField(field, 0)) fail(error::illegalFunctionCall);
  std::size_t length = 0;
  const FieldShape shape = readField(field, 0, length);
  if (length != field.size()) fail(error::illegalFunctionCall);
  checkWidth(shape);
  FieldText formatted;
  formatInto(shape, value, formatted);
  return std::string(formatted.view());
}

}  // namespace radiata
