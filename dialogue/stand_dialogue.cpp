#include "dialogue/stand_dialogue.h"

#include <string_view>
#include <vector>

#include "console/print.h"
#include "console/prompt.h"
#include "dialogue/consistency_check.h"
#include "dialogue/error_trap.h"
#include "model/stand_description.h"
#include "model/stand_measures.h"

namespace radiata {
namespace {

// Prints [label value unit] on one line: the number framed by its sign position and trailing
// blank, so that a unit text starting with a blank stands two blanks after the digits.
void printMessage(Console& out, std::string_view label, Single value, std::string_view unit) {
  printText(out, label);
  printNumber(out, value);
  printText(out, unit);
  out.endLine();
}

Single promptNumber(Console& out, std::string_view prompt) {
  return promptNumbers(out, prompt, 1)[0];
}

// Asks for site index, age and top height until they are enough to go on, and completes them,
// showing the estimate or the consistency check.
StandDescription askSiteAgeAndHeight(Console& out, const CoefficientSet& c) {
  for (;;) {
    printLine(out, "Enter site index and initial age and top height. If one of");
    printLine(out, "these values is not known enter a 0 and it will be estimated");
    printLine(out, "from the other two:");
    const std::vector<Single> given = promptNumbers(out, "Site index, age, top height", 3);
    const StandDescription d = atLine(lines::describedStand, [&] {
      return completeDescription(c, given[0], given[1], given[2]);
    });
    switch (d.completion) {
      case Completion::insufficient:
        printLine(out, "INSUFFICIENT INFORMATION.");
        continue;
      case Completion::siteIndexEstimated:
        printMessage(out, "The estimated site index is", d.siteIndex, " .");
        break;
      case Completion::ageEstimated:
        printMessage(out, "The estimated age is", d.age, " years.");
        break;
      case Completion::topHeightEstimated:
        printMessage(out, "The estimated top height is", d.topHeight, " m.");
        break;
      case Completion::allGiven:
        printConsistencyCheck(out, c, d);
        break;
      case Completion::startsAtSevenMetres:
        break;
    }
    return d;
  }
}

// A stand described by its site index alone starts where its top height reaches 7 m, with a basal
// area estimated from the stocking.
void startAtSevenMetres(Console& out, const CoefficientSet& c, Stand& s) {
  do {
    atLine(lines::ageAtSevenMetres, [&] {
      const StartingPoint start = startingPoint(c, s.siteIndex);
      s.age = start.age;
      s.topHeight = start.topHeight;
      printMessage(out, "The estimated age at top height 7 m is", s.age, " years");
    });
    s.stocking = promptNumber(out, "Stocking at this age");
  } while (s.stocking <= 0);
  s.basalArea = atLine(lines::basalAreaAtSevenMetres, [&] { return basalAreaAt7m(s.stocking); });
  printMessage(out, "The estimated basal area at height 7 m is", s.basalArea, " sq m / ha.");
}

void askStockingAndBasalArea(Console& out, Stand& s) {
  do {
    s.stocking = promptNumber(out, "Starting stocking (sph)");
  } while (s.stocking <= 0);
  do {
    s.basalArea = promptNumber(out, "Starting basal area (sq m / ha)");
  } while (s.basalArea <= 0);
}

void printInstructions(Console& out) {
  out.endLine();
  printLine(out, "When prompted, enter an age to advance the simulation to");
  printLine(out, "that age, T for doing a thinning, H to redisplay the header,");
  printLine(out, "or S to stop.  An empty <ENTER> advances by one year.");
  printLine(out, "'Growing' backwards in time is allowed.");
}

}  // namespace

Stand askForStand(Console& out, const CoefficientSet& c) {
  const StandDescription d = askSiteAgeAndHeight(out, c);
  Stand s{d.siteIndex, d.age, d.topHeight, 0.0f, 0.0f};
  if (d.completion == Completion::startsAtSevenMetres) {
    startAtSevenMetres(out, c, s);
  } else {
    askStockingAndBasalArea(out, s);
  }
  printInstructions(out);
  return s;
}

}  // namespace radiata
