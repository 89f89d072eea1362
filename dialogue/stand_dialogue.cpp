#include "stand_dialogue.h"

#include "height_curve.h"
#include "print.h"
#include "prompt.h"
#include "stand_measures.h"

namespace radiata {
namespace {

// Prints [label value unit] on one line: the number framed by its sign position and trailing
// blank, so that a unit text starting with a blank stands two blanks after the digits.
void printMessage(Console& console, std::string_view label, Single value, std::string_view unit) {
  printText(console, label);
  printNumber(console, value);
  printText(console, unit);
  console.endLine();
}

Single promptNumber(ProgramContext& ctx, std::string_view prompt) {
  return promptNumbers(ctx.console, prompt, 1)[0];
}

// One line of the consistency check: the label, the given value and the estimate in three print
// zones. The estimate is computed only once the cursor stands in its zone.
template <typename Estimate>
void printCheckLine(Console& console, std::string_view label, Single given, Estimate estimate) {
  printText(console, label);
  nextZone(console);
  printNumber(console, given);
  nextZone(console);
  printNumber(console, estimate());
  console.endLine();
}

void printConsistencyCheck(ProgramContext& ctx) {
  Console& out = ctx.console;
  const CoefficientSet& c = ctx.coefficients;
  StandRecord& s = ctx.stand;
  ctx.line = 260;
  printLine(out, "     CONSISTENCY CHECK:");
  printText(out, "");
  nextZone(out);
  printText(out, "Given");
  nextZone(out);
  printText(out, "Estimated");
  out.endLine();
  printCheckLine(out, "Site index:", s.siteIndex,
                 [&] { return estimateSiteIndex(c, s.age, s.topHeight); });
  printCheckLine(out, "Age:", s.age, [&] { return estimateAge(c, s.siteIndex, s.topHeight); });
  ctx.line = 270;
  printCheckLine(out, "Top height:", s.topHeight,
                 [&] { return estimateTopHeight(c, s.siteIndex, s.age); });
  printLine(out, "     The given values will be used.");
}

// The age-0 road: the stand starts where its top height reaches 7 m, with a basal area estimated
// from the stocking.
void startFromAgeZero(ProgramContext& ctx) {
  StandRecord& s = ctx.stand;
  do {
    ctx.line = 290;
    s.topHeight = 7.0f;
    s.age = estimateAge(ctx.coefficients, s.siteIndex, s.topHeight);
    printMessage(ctx.console, "The estimated age at top height 7 m is", s.age, " years");
    ctx.line = 300;
    s.stocking = promptNumber(ctx, "Stocking at this age");
  } while (s.stocking <= 0);
  s.basalArea = basalAreaAt7m(s.stocking);
  ctx.line = 310;
  printMessage(ctx.console, "The estimated basal area at height 7 m is", s.basalArea,
               " sq m / ha.");
}

void askStockingAndBasalArea(ProgramContext& ctx) {
  StandRecord& s = ctx.stand;
  ctx.line = 330;
  do {
    s.stocking = promptNumber(ctx, "Starting stocking (sph)");
  } while (s.stocking <= 0);
  ctx.line = 340;
  do {
    s.basalArea = promptNumber(ctx, "Starting basal area (sq m / ha)");
  } while (s.basalArea <= 0);
}

void printInstructions(ProgramContext& ctx) {
  Console& out = ctx.console;
  ctx.line = 360;
  out.endLine();
  printLine(out, "When prompted, enter an age to advance the simulation to");
  printLine(out, "that age, T for doing a thinning, H to redisplay the header,");
  printLine(out, "or S to stop.  An empty <ENTER> advances by one year.");
  ctx.line = 375;
  printLine(out, "'Growing' backwards in time is allowed.");
}

// Asks for site index, age and top height until they are enough to go on, and completes or
// checks them. Returns true when the stand starts from age 0.
bool completeSiteAgeAndHeight(ProgramContext& ctx) {
  Console& out = ctx.console;
  const CoefficientSet& c = ctx.coefficients;
  StandRecord& s = ctx.stand;
  for (;;) {
    ctx.line = 220;
    printLine(out, "Enter site index and initial age and top height. If one of");
    printLine(out, "these values is not known enter a 0 and it will be estimated");
    printLine(out, "from the other two:");
    const std::vector<Single> given = promptNumbers(out, "Site index, age, top height", 3);
    s.siteIndex = given[0];
    s.age = given[1];
    s.topHeight = given[2];

    if (s.siteIndex <= 0) {
      ctx.line = 230;
      if (s.age <= 0 || s.topHeight <= 0) {
        printLine(out, "INSUFFICIENT INFORMATION.");
        continue;
      }
      s.siteIndex = estimateSiteIndex(c, s.age, s.topHeight);
      printMessage(out, "The estimated site index is", s.siteIndex, " .");
      return false;
    }
    ctx.line = 240;
    if (s.age <= 0) {
      if (s.topHeight <= 0) return true;
      s.age = estimateAge(c, s.siteIndex, s.topHeight);
      printMessage(out, "The estimated age is", s.age, " years.");
      return false;
    }
    ctx.line = 250;
    if (s.topHeight <= 0) {
      s.topHeight = estimateTopHeight(c, s.siteIndex, s.age);
      printMessage(out, "The estimated top height is", s.topHeight, " m.");
      return false;
    }
    printConsistencyCheck(ctx);
    return false;
  }
}

}  // namespace

void runStandDialogue(ProgramContext& ctx) {
  if (completeSiteAgeAndHeight(ctx)) {
    startFromAgeZero(ctx);
  } else {
    askStockingAndBasalArea(ctx);
  }
  printInstructions(ctx);
}

}  // namespace radiata
