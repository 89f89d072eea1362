// A table row on the console: a row template's literal text and fields, written field by field as
// the values are handed over, so that a value whose computation fails leaves the fields before it
// on the line.
#pragma once

#include <initializer_list>
#include <string_view>

#include "arithmetic/arithmetic.h"
#include "console/console.h"
#include "formats/row_template.h"

namespace radiata {

class RowPrinter {
 public:
  // The template must outlive the printer.
  RowPrinter(Console& console, const RowTemplate& rowTemplate)
      : console_(console), template_(rowTemplate) {}

  // Writes the literal text before the field (on the first value), the value in its field, and at
  // once the literal text that follows the field. More values than fields start the template
  // again, on the same line.
  void field(Single value);
  void field(Work value) { field(store(value)); }
  // Writes values already at hand into the next fields as `field` does each, in one go.
  void fields(std::initializer_list<Single> values);

  // Ends the statement with a line end.
  void end();

 private:
  Console& console_;
  const RowTemplate& template_;
  std::size_t next_ = 0;  // the field the next value goes into
};

// The whole statement: every value in turn, then the line end.
void printRow(Console& console, const RowTemplate& rowTemplate,
              std::initializer_list<Single> values);

}  // namespace radiata
