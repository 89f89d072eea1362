// The initial stand dialogue: site index, age and top height (any two, all three with a
// consistency check, or a site index alone to start from age 0), then stocking and basal area,
// and the instructions for the step prompt.
#pragma once

#include "context.h"

namespace radiata {

// Fills the stand record's site index, age, top height, stocking and basal area.
void runStandDialogue(ProgramContext& ctx);

}  // namespace radiata
