#include "table.h"

#include "print.h"
#include "row_printer.h"
#include "stand_measures.h"

namespace radiata {
namespace {

// The template of a table row: age, top height, stocking, basal area, mean diameter, volume.
const RowTemplate rowFormat(" ###      ###.#      #####      ###.#      ###.#      #####");

}  // namespace

void updateVolume(ProgramContext& ctx) {
  const int resumeLine = ctx.line;
  ctx.line = 670;
  StandRecord& s = ctx.stand;
  s.volume = standVolume(s.basalArea, s.stocking, s.topHeight);
  ctx.line = resumeLine;
}

void printStandRow(ProgramContext& ctx, int rowLine) {
  ctx.line = rowLine;
  updateVolume(ctx);
  const StandRecord& s = ctx.stand;
  RowPrinter row(ctx.console, rowFormat);
  row.field(s.age);
  row.field(s.topHeight);
  row.field(s.stocking);
  row.field(s.basalArea);
  row.field(meanDbh(s.basalArea, s.stocking));
  row.field(s.volume);
  row.end();
}

void showTable(ProgramContext& ctx) {
  Console& out = ctx.console;
  ctx.line = 470;
  out.endLine();
  printLine(out, " AGE     TOP HEIGHT  STOCKING  BASAL AREA  MEAN DBH    VOLUME");
  printLine(out, "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)");
  printStandRow(ctx, 470);
}

}  // namespace radiata
