// The error trap: the one place where a failure during a simulation is reported.
#pragma once

#include "context.h"
#include "failure.h"

namespace radiata {

// Prints "Value out of range (error N at line L )" from where the cursor stands, continuing a
// partly printed line, with L the statement line of the failing step.
void reportFailure(ProgramContext& ctx, const Failure& failure);

}  // namespace radiata
