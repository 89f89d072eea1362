// The initial stand dialogue: site index, age and top height (any two, all three with a
// consistency check, or a site index alone to start from age 0), then stocking and basal area,
// and the instructions for the step prompt.
#pragma once

#include "coefficients.h"
#include "console.h"
#include "stand.h"

namespace radiata {

// Asks until the stand is completely described, and returns it.
Stand askForStand(Console& console, const CoefficientSet& c);

}  // namespace radiata
