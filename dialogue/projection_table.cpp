#include "dialogue/projection_table.h"

#include "console/print.h"
#include "console/row_printer.h"
#include "dialogue/error_trap.h"
#include "model/stand_measures.h"

namespace radiata {
namespace {

// The template of a table row: age, top height, stocking, basal area, mean diameter, volume.
const RowTemplate rowFormat(" ###      ###.#      #####      ###.#      ###.#      #####");

}  // namespace

void printStandRow(Console& console, const Stand& s) {
  const Single volume = standVolume(s);
  RowPrinter row(console, rowFormat);
  row.fields({s.age, s.topHeight, s.stocking, s.basalArea});
  // The mean diameter is worked out after the first four fields are written, so that its failure
  // leaves them on the line.
  row.fields({meanDbh(s), volume});
  row.end();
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
