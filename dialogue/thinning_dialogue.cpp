#include "thinning_dialogue.h"

#include "print.h"
#include "prompt.h"
#include "table.h"
#include "thinning.h"

namespace radiata {
namespace {

// Asks until at least one of the residual stocking and basal area is given (a value of 0 or
// less is unknown; an empty reply gives 0).
void askForResidualStand(ProgramContext& ctx) {
  Console& out = ctx.console;
  StandRecord& s = ctx.stand;
  ctx.line = 595;
  for (;;) {
    s.basalArea = 0.0f;
    s.stocking = 0.0f;
    printLine(out, "Press <ENTER> if unknown:");
    s.stocking = promptNumbers(out, "Residual stocking (sph)", 1)[0];
    s.basalArea = promptNumbers(out, "Residual basal area (sq m / ha)", 1)[0];
    if (s.stocking > 0 || s.basalArea > 0) return;
    printLine(out, "At least one of these is needed.");
  }
}

// What the thinning removed: stocking, basal area, mean diameter of the removed trees and
// volume, each computed just before it is printed. Basal area and mean diameter are rounded to
// tenths and shown with one decimal.
void printRemovalReport(ProgramContext& ctx) {
  Console& out = ctx.console;
  const StandRecord& s = ctx.stand;
  const Single n0 = ctx.stockingBefore;
  const Single b0 = ctx.basalAreaBefore;
  ctx.line = 610;
  out.endLine();
  printLine(out, "REMOVED IN THINNING:");

  printText(out, "Stocking:");
  printNumber(out, floor(n0 - s.stocking + 0.5f));
  printText(out, " sph");
  nextZone(out);
  printText(out, "Basal area:");
  printNumber(out, floor((b0 - s.basalArea) * 10 + 0.5f) / 10);
  printText(out, " sq m / ha");
  out.endLine();

  printText(out, "Mean dbh:");
  printNumber(out, floor(sqrt((b0 - s.basalArea) / ((n0 - s.stocking) * pi)) * 2000 + 0.5f) / 10);
  printText(out, " cm");
  nextZone(out);
  printText(out, "Volume:");
  printNumber(out, floor(ctx.volumeBefore - s.volume + 0.5f));
  printText(out, " cu m / ha");
  out.endLine();
}

}  // namespace

void runThinning(ProgramContext& ctx) {
  StandRecord& s = ctx.stand;
  ctx.line = 590;
  ctx.stockingBefore = s.stocking;
  ctx.basalAreaBefore = s.basalArea;
  updateVolume(ctx);
  ctx.volumeBefore = s.volume;

  askForResidualStand(ctx);

  ctx.line = 597;
  const ResidualStand residual = completeResidualStand(ctx.stockingBefore, ctx.basalAreaBefore,
                                                       s.topHeight, s.stocking, s.basalArea);
  s.stocking = residual.stocking;
  s.basalArea = residual.basalArea;
  ctx.line = 600;
  recomputeThinnedState(ctx.coefficients, residual, s.topHeight, ctx.state);
  updateVolume(ctx);

  printRemovalReport(ctx);
}

}  // namespace radiata
