// The consistency check of a stand given by all three of site index, age and top height: each
// value beside its estimate from the other two, in print zones.
#pragma once

#include "console/console.h"
#include "model/coefficients.h"
#include "model/stand_description.h"

namespace radiata {

// Prints the check; the given values are kept. Each estimate is computed only once the cursor
// stands in its zone, so that a failing one leaves its label and given value on the line.
void printConsistencyCheck(Console& console, const CoefficientSet& c, const StandDescription& d);

}  // namespace radiata
