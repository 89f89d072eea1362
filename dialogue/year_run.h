// A run of years: the stand moved a year at a time towards a target age, one table row per year.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "dialogue/simulation.h"
#include "model/coefficients.h"

namespace radiata {

// Moves the simulation's stand forwards or backwards (towards `target`) year by year while its
// next age has not passed `target`, printing each year's row.
void runYears(Console& console, const CoefficientSet& c, Simulation& simulation,
              std::int16_t target);

}  // namespace radiata
