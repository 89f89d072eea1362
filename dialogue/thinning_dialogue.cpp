#include "dialogue/thinning_dialogue.h"

#include "console/print.h"
#include "console/prompt.h"
#include "dialogue/error_trap.h"
#include "model/thinning.h"

namespace radiata {
namespace {

struct ResidualGiven {
  Single stocking;   // stems/ha, 0 or less when unknown
  Single basalArea;  // m²/ha, 0 or less when unknown
};

// Asks until at least one of the residual stocking and basal area is given (an empty reply gives
// 0, unknown).
ResidualGiven askForResidualStand(Console& out) {
  for (;;) {
    printLine(out, "Press <ENTER> if unknown:");
    const Single stocking = promptNumbers(out, "Residual stocking (sph)", 1)[0];
    const Single basalArea = promptNumbers(out, "Residual basal area (sq m / ha)", 1)[0];
    if (stocking > 0 || basalArea > 0) return {stocking, basalArea};
    printLine(out, "At least one of these is needed.");
  }
}

// What the thinning removed: stocking and basal area, then the mean diameter of the removed trees
// (worked out only when its turn comes, so that a failing one leaves "Mean dbh:" on the line) and
// volume.
void printRemovalReport(Console& out, const Stand& before, const Thinning& thinning) {
  atLine(lines::removalReport, [&] {
    out.endLine();
    printLine(out, "REMOVED IN THINNING:");
    printText(out, "Stocking:");
    printNumber(out, thinning.removed.stocking);
    printText(out, " sph");
    nextZone(out);
    printText(out, "Basal area:");
    printNumber(out, thinning.removed.basalArea);
    printText(out, " sq m / ha");
    out.endLine();

    printText(out, "Mean dbh:");
    printNumber(out, removedMeanDbh(before, thinning.residual.stand));
    printText(out, " cm");
    nextZone(out);
    printText(out, "Volume:");
    printNumber(out, thinning.removed.volume);
    printText(out, " cu m / ha");
    out.endLine();
  });
}

}  // namespace

void runThinning(Console& out, const CoefficientSet& c, Simulation& simulation) {
  const ResidualGiven given = askForResidualStand(out);
  const Thinning thinning = atLine(lines::thinning, [&] {
    return thin(c, simulation.current, given.stocking, given.basalArea);
  });
  printRemovalReport(out, simulation.current.stand, thinning);
  simulation.current = thinning.residual;
}

}  // namespace radiata
