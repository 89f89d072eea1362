// Formatted rows: a template of literal blanks and numeric fields ("###", "###.#", "#####")
// filled with values in order, rounding halves away from zero on the exact single-precision value,
// and marking a value too wide for its field with "%".
//   field "###.#": 12.25 -> " 12.3", -0.04 -> " -0.0", 999.96 -> "%1000.0"
//   field "#####": 99999.6 -> "%100000", 1E10 -> "% 1000E+07"
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/arithmetic.h"
#include "console/console.h"

namespace radiata {

// One formatted statement, written field by field as its values are handed over, so that a value
// whose computation fails leaves the fields before it on the line. Fails with 5 for a template
// with no field or a field of 25 or more positions.
class RowPrinter {
 public:
  RowPrinter(Console& console, std::string_view rowTemplate);

  // Writes the literal text up to the next field (on the first value), the value in its field,
  // and at once the literal text that follows the field.
  void field(Single value);
  void field(Work value) { field(store(value)); }

  // Ends the statement with a line end.
  void end();

 private:
  Console& console_;
  std::string_view rowTemplate_;  // the caller's, which lasts as long as the statement
  std::size_t position_ = 0;      // where the next literal or field starts in the template
};

// The whole statement: every value in turn, then the line end.
void printRow(Console& console, std::string_view rowTemplate, std::initializer_list<Single> values);

// The text of one value in one field, as printRow writes it ("###.#" and 12.25 give " 12.3").
std::string formatField(std::string_view field, Single value);

}  // namespace radiata
