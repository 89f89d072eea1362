// The thinning dialogue: asks for the residual stand, completes it with the thinning response,
// and reports what the thinning removed.
#pragma once

#include "context.h"

namespace radiata {

// Thins the stand at its current age and prints the removal report; the caller shows the table
// of the residual stand after it.
void runThinning(ProgramContext& ctx);

}  // namespace radiata
