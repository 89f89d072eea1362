#include "row_printer.h"

namespace radiata {

void RowPrinter::field(Single value) {
  const auto& fields = template_.fields();
  const RowTemplate::Field& field = fields[next_];
  const std::string_view before = next_ == 0 ? field.literalBefore : std::string_view();
  next_ = next_ + 1 == fields.size() ? 0 : next_ + 1;
  // The literal text before the field, the field and the literal text after it, formatted in
  // one pass where they are sent from. The literal texts go in whole blocks, the last of which
  // may run on past the text into the room.
  const std::size_t most =
      before.size() + maxFieldText + field.literalAfter.size() + RowTemplate::literalBlock;
  console_.writeFilled(most, [&](char* out) {
    return copyLiteral(field.literalAfter,
                       formatInto(field.shape, value, copyLiteral(before, out)));
  });
}

void RowPrinter::end() { console_.endLine(); }

void printRow(Console& console, const RowTemplate& rowTemplate,
              std::initializer_list<Single> values) {
  RowPrinter row(console, rowTemplate);
  for (const Single value : values) row.field(value);
  row.end();
}

}  // namespace radiata
