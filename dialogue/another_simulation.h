// The question between simulations.
#pragma once

#include "console/console.h"

namespace radiata {

// "Do you want to try another simulation": true for an answer starting with Y or y, false for one
// starting with N or n; anything else asks again.
bool wantsAnotherSimulation(Console& console);

}  // namespace radiata
