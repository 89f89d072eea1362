#include "console/row_printer.h"

namespace radiata {

namespace {

// Writes `value` into the field `next` of the template's `count` fields at `out`, with the literal
// text before it on the first field and the literal text after it, moves `next` on to the field
// after it, and returns the end of what it wrote. The literal texts go in whole blocks, the last of
// which may run on past the text into the room. The fields and the place are handed over in
// registers, as the characters written could otherwise be taken to change them.
inline char* writeField(const RowTemplate::Field* fields, std::size_t count, std::size_t& next,
                        Single value, char* out) {
  const RowTemplate::Field& field = fields[next];
  if (next == 0) out = copyLiteral(field.literalBefore, out);
  next = next + 1 == count ? 0 : next + 1;
  return copyLiteral(field.literalAfter, formatInto(field.shape, value, out));
}

}  // namespace

// The literal text before a field, the field and the literal text after it are formatted in one
// pass where they are sent from.
void RowPrinter::field(Single value) {
  const auto& fields = template_.fields();
  console_.writeFilled(template_.mostPerField(), [&](char* out) {
    return writeField(fields.data(), fields.size(), next_, value, out);
  });
}

void RowPrinter::fields(std::initializer_list<Single> values) {
  console_.writeFilled(values.size() * template_.mostPerField(), [&](char* out) {
    const RowTemplate::Field* const fields = template_.fields().data();
    const std::size_t count = template_.fields().size();
    std::size_t next = next_;
    for (const Single value : values) out = writeField(fields, count, next, value, out);
    next_ = next;
    return out;
  });
}

void RowPrinter::end() { console_.endLine(); }

void printRow(Console& console, const RowTemplate& rowTemplate,
              std::initializer_list<Single> values) {
  RowPrinter row(console, rowTemplate);
  row.fields(values);
  row.end();
}

}  // namespace radiata
