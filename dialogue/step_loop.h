// The working heart of a simulation: the projection set-up, the table, and the step prompt with
// its runs of years, header redisplays and thinnings, until the stop command.
#pragma once

#include "context.h"

namespace radiata {

// Sets the projection up for the completed stand, shows the table, and repeats the step prompt
// until S is given.
void runStepLoop(ProgramContext& ctx);

}  // namespace radiata
