#include "dialogue/screen_control.h"

namespace radiata {

// Placeholders until the terminal layer lands: a file or pipe needs none of these.
void setUpScreen(Console&) {}
void erasePromptLine(Console&) {}
void restoreScreen(Console&) {}

}  // namespace radiata
