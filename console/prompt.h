// Prompts: the prompt text and "? ", one reply line, and the reply split and converted. A reply
// that does not fit is answered with "Redo from start" (after "Overflow" or "Type mismatch" when a
// number could not be converted) and the prompt is shown again, until a reply is accepted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/arithmetic.h"
#include "console/console.h"

namespace radiata {

// Reads `count` (1 or 3) comma-separated numbers: [25,0,12] gives 25, 0, 12; [,30,15] gives 0, 30,
// 15; at a one-value prompt an empty reply is 0.
std::vector<Single> promptNumbers(Console& console, std::string_view prompt, int count);

// Reads one text: leading blanks dropped, trailing spaces removed, or a double-quoted text kept as
// typed; [y, please] is refused.
std::string promptText(Console& console, std::string_view prompt);

}  // namespace radiata
