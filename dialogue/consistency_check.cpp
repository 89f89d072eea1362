/*
 * Prints a heading and three rows, handing each estimate over as a callable that runs only when
 * its row reaches the last zone. The rows are split between two atLine calls, because the estimate
 * steps have no line of their own in lineOfStep and a failure takes the line of the enclosing
 * call.
 */
#include "dialogue/consistency_check.h"

#include <string_view>

#include "console/print.h"
#include "dialogue/error_trap.h"
#include "model/height_curve.h"

namespace radiata {
namespace {

// One line of the check: the label, the given value and the estimate in three print zones.
template <typename Estimate>
void printCheckLine(Console& out, std::string_view label, Single given, Estimate estimate) {
  printText(out, label);
  nextZone(out);
  printNumber(out, given);
  nextZone(out);
  printNumber(out, estimate());
  out.endLine();
}

}  // namespace

void printConsistencyCheck(Console& out, const CoefficientSet& c, const StandDescription& d) {
  atLine(lines::consistencyCheck, [&] {
    printLine(out, "     CONSISTENCY CHECK:");
    nextZone(out);
    printText(out, "Given");
    nextZone(out);
    printText(out, "Estimated");
    out.endLine();
    printCheckLine(out, "Site index:", d.siteIndex,
                   [&] { return estimateSiteIndex(c, d.age, d.topHeight); });
    printCheckLine(out, "Age:", d.age, [&] { return estimateAge(c, d.siteIndex, d.topHeight); });
  });
  // A failing top height estimate is therefore reported at 270, not 260.
  atLine(lines::checkedTopHeight, [&] {
    printCheckLine(out, "Top height:", d.topHeight,
                   [&] { return estimateTopHeight(c, d.siteIndex, d.age); });
    printLine(out, "     The given values will be used.");
  });
}

}  // namespace radiata
