// The whole dialogue over a console: the banner, any number of simulations, and the end.
#pragma once

#include "console/console.h"

namespace radiata {

// Runs the program's dialogue and returns its exit status: 0 when the user declines another
// simulation, 1 when input ends while a reply is awaited.
int runDialogue(Console& console);

}  // namespace radiata
