#include "dialogue/dialogue.h"

#include "dialogue/another_simulation.h"
#include "dialogue/banner.h"
#include "dialogue/error_trap.h"
#include "dialogue/stand_dialogue.h"
#include "dialogue/step_loop.h"
#include "model/coefficients.h"

namespace radiata {
namespace {

// One simulation, from the stand dialogue to the stop command. A failure anywhere in it is
// reported by the error trap, and the simulation is abandoned.
void runSimulation(Console& console, const CoefficientSet& c) {
  try {
    const Stand stand = askForStand(console, c);
    runStepLoop(console, c, stand);
  } catch (const StatementFailure& failure) {
    reportFailure(console, failure);
  }
}

}  // namespace

int runDialogue(Console& console) {
  console.clearScreen();
  printBanner(console);
  const CoefficientSet coefficients = loadCoefficients();
  try {
    do {
      runSimulation(console, coefficients);
    } while (wantsAnotherSimulation(console));
  } catch (const EndOfInput&) {
    console.endLine();
    console.flush();
    return 1;
  }
  console.flush();
  return 0;
}

}  // namespace radiata
