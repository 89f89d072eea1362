// The banner and notes that start a run.
#pragma once

#include "console/console.h"

namespace radiata {

// The title, the notes and the empty line after them.
void printBanner(Console& console);

}  // namespace radiata
