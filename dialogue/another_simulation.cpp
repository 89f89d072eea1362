/*
 * Loops over promptText until the first character of a reply, in either case, decides; "Yes" and
 * "yellow" both count as yes.
 */
#include "dialogue/another_simulation.h"

#include <string>

#include "console/prompt.h"
#include "reply_syntax/text_operations.h"

namespace radiata {

bool wantsAnotherSimulation(Console& console) {
  for (;;) {
    const std::string answer =
        leftPart(promptText(console, "Do you want to try another simulation"), 1);
    if (answer == "Y" || answer == "y") return true;
    if (answer == "N" || answer == "n") return false;
  }
}

}  // namespace radiata
