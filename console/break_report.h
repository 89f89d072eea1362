// The break: what the console shows when Ctrl+C breaks off a reply.
#pragma once

#include "console/console.h"

namespace radiata {

// Writes "*Break*" right after the text typed so far, which ended in `column`, and on a new line
// "Hit any key to return to system"; the caller then waits for a key and ends the program.
void printBreak(Console& console, int column);

}  // namespace radiata
