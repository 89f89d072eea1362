#include "row_printer.h"

namespace radiata {

namespace {

// Writes `value` into the field `next` of the template at `out`, with the literal text before it
// on the first field and the literal text after it, moves `next` on to the field after it, and
// returns the end of what it wrote. The literal texts go in whole blocks, the last of which may run
// on past the text into the room.
inline char* writeField(const RowTemplate& rowTemplate, std::size_t& next, Single value,
                        char* out) {
  const auto& fields = rowTemplate.fields();
  const RowTemplate::Field& field = fields[next];
  if (next == 0) out = copyLiteral(field.literalBefore, out);
  next = next + 1 == fields.size() ? 0 : next + 1;
  return copyLiteral(field.literalAfter, formatInto(field.shape, value, out));
}

}  // namespace

// The literal text before a field, the field and the literal text after it are formatted in one
// pass where they are sent from.
void RowPrinter::field(Single value) {
  console_.writeFilled(template_.mostPerField(),
                       [&](char* out) { return writeField(template_, next_, value, out); });
}

void RowPrinter::fields(std::initializer_list<Single> values) {
  console_.writeFilled(values.size() * template_.mostPerField(), [&](char* out) {
    for (const Single value : values) out = writeField(template_, next_, value, out);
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
