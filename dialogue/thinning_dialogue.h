// The thinning dialogue: asks for the residual stand, thins the stand to it, and reports what the
// thinning removed.
#pragma once

#include "console/console.h"
#include "dialogue/simulation.h"
#include "model/coefficients.h"

namespace radiata {

// Thins the simulation's stand at its current age and prints the removal report; the caller shows
// the table of the residual stand after it.
void runThinning(Console& console, const CoefficientSet& c, Simulation& simulation);

}  // namespace radiata
