/*
 * Shows a stand as an empty line, two header lines and one row of six values. Volume and mean
 * diameter are computed before the row is begun, and a failure in either is stored, to be thrown
 * again when the row is printed.
 */
#include "table.h"

#include "error_trap.h"
#include "print.h"
#include "row_printer.h"
#include "stand_measures.h"

namespace radiata {
namespace {

// The template of a table row: age, top height, stocking, basal area, mean diameter, volume.
const RowTemplate rowFormat(" ###      ###.#      #####      ###.#      ###.#      #####");

}  // namespace

// Lets neither failure out, so that one measure failing does not keep the other from being
// computed.
RowMeasures rowMeasuresOf(const Stand& s) {
  RowMeasures measures{};
  try {
    measures.volume = standVolume(s);
  } catch (...) {
    measures.volumeFailure = std::current_exception();
  }
  try {
    measures.meanDbh = meanDbh(s);
  } catch (...) {
    measures.meanDbhFailure = std::current_exception();
  }
  return measures;
}

void printStandRow(Console& console, const Stand& s, const RowMeasures& measures) {
  // A volume failure leaves before any field is written, and takes precedence when both measures
  // failed.
  if (measures.volumeFailure != nullptr) std::rethrow_exception(measures.volumeFailure);
  RowPrinter row(console, rowFormat);
  row.fields({s.age, s.topHeight, s.stocking, s.basalArea});
  // A mean diameter failure leaves the first four fields on the line.
  if (measures.meanDbhFailure != nullptr) std::rethrow_exception(measures.meanDbhFailure);
  // The printer remembers its place, so these values go into the fifth and sixth fields.
  row.fields({measures.meanDbh, measures.volume});
  row.end();
}

void printStandRow(Console& console, const Stand& s) {
  printStandRow(console, s, rowMeasuresOf(s));
}

void showTable(Console& out, const Stand& stand) {
  atLine(lines::table, [&] {
    out.endLine();
    printLine(out, " AGE     TOP HEIGHT  STOCKING  BASAL AREA  MEAN DBH    VOLUME");
    printLine(out, "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)");
    printStandRow(out, stand);
  });
}

}  // namespace radiata
