// The start of a run and the question between simulations.
#pragma once

#include "context.h"

namespace radiata {

// The banner and notes, and the empty line after them.
void printBanner(Console& console);

// "Do you want to try another simulation": true for an answer starting with Y or y, false for
// one starting with N or n; anything else asks again.
bool wantsAnotherSimulation(ProgramContext& ctx);

}  // namespace radiata
