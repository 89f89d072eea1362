// The working heart of a simulation: the projection started for the described stand, the table,
// and the step prompt with its runs of years, header redisplays and thinnings, until the stop
// command.
#pragma once

#include "console/console.h"
#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

void runStepLoop(Console& console, const CoefficientSet& c, const Stand& described);

}  // namespace radiata
