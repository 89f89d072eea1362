#include "dialogue/dialogue.h"

#include "dialogue/context.h"
#include "dialogue/error_trap.h"
#include "dialogue/screen_control.h"
#include "dialogue/stand_dialogue.h"
#include "dialogue/start_up.h"
#include "dialogue/step_loop.h"
#include "model/coefficients.h"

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
  setUpScreen(console);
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
  restoreScreen(console);
  console.flush();
  return 0;
}

}  // namespace radiata
