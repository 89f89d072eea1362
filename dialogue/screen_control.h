// Screen control: the cleared screen at start, the erase of the step prompt after each reply so
// that the table grows as one block, and the screen given back at the end. Each does nothing when
// the output is not a terminal.
#pragma once

#include "console/console.h"

namespace radiata {

// Clears the screen and puts the cursor at the top left.
void setUpScreen(Console& console);

// Blanks the first 60 columns of the line on which the reply just ended and leaves the cursor at
// its column 1, so that the next output stands where the prompt stood.
void erasePromptLine(Console& console);

// Gives the screen back at the end of the program.
void restoreScreen(Console& console);

}  // namespace radiata
