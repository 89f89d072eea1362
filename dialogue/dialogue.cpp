#include "dialogue.h"

#include "coefficients.h"
#include "context.h"
#include "error_trap.h"
#include "stand_dialogue.h"
#include "start_up.h"
#include "step_loop.h"

namespace radiata {
namespace {

// One simulation, from the stand dialogue to the stop command. A failure anywhere in it is
// reported by the error trap, and the simulation is abandoned.
void runSimulation(ProgramContext& ctx) {
  try {
    runStandDialogue(ctx);
    runStepLoop(ctx);
  } catch (const Failure& failure) {
    reportFailure(ctx, failure);
  }
}

}  // namespace

int runDialogue(Console& console) {
  ProgramContext ctx(console);
  console.clearScreen();
  printBanner(console);
  ctx.coefficients = loadCoefficients();
  try {
    do {
      runSimulation(ctx);
    } while (wantsAnotherSimulation(ctx));
  } catch (const EndOfInput&) {
    console.endLine();
    console.flush();
    return 1;
  }
  console.flush();
  return 0;
}

}  // namespace radiata
