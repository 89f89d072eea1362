#include "row_printer.h"

#include <algorithm>

namespace radiata {
namespace {

char* copied(std::string_view text, char* out) { return std::copy(text.begin(), text.end(), out); }

}  // namespace

void RowPrinter::field(Single value) {
  const auto& fields = template_.fields();
  const std::string_view before = next_ == 0 ? fields.front().literalBefore : std::string_view();
  const FieldShape& shape = fields[next_].shape;
  ++next_;
  const bool last = next_ == fields.size();
  const std::string_view after = last ? template_.literalAfterLast() : fields[next_].literalBefore;
  if (last) next_ = 0;
  // The literal text before the field, the field and the literal text after it, formatted in
  // one pass where they are sent from.
  console_.writeFilled(before.size() + maxFieldText + after.size(), [&](char* out) {
    return copied(after, formatInto(shape, value, copied(before, out)));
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
