// The initial stand dialogue: site index, age and top height (any two, all three with a
// consistency check, or a site index alone to start from age 0), then stocking and basal area,
// and the instructions for the step prompt.
#pragma once

#include "console/console.h"
#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// Asks until the stand is completely described, and returns it.
Stand askForStand(Console& console, const CoefficientSet& c);

}  // namespace radiata
