#include "row_printer.h"

namespace radiata {

void RowPrinter::field(Single value) {
  const auto& fields = template_.fields();
  if (next_ == 0) console_.writeChars(fields.front().literalBefore);
  FieldText formatted;
  formatInto(fields[next_].shape, value, formatted);
  console_.writeChars(formatted.view());
  ++next_;
  if (next_ == fields.size()) {
    console_.writeChars(template_.literalAfterLast());
    next_ = 0;
  } else {
    console_.writeChars(fields[next_].literalBefore);
  }
}

void RowPrinter::end() { console_.endLine(); }

void printRow(Console& console, const RowTemplate& rowTemplate,
              std::initializer_list<Single> values) {
  RowPrinter row(console, rowTemplate);
  for (const Single value : values) row.field(value);
  row.end();
}

}  // namespace radiata
