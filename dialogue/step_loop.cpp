/*
 * Holds one simulation for the whole dialogue: thinning and runs of years replace its current
 * stand, and the next prompt or table reads what they left there.
 */
#include "dialogue/step_loop.h"

#include "dialogue/error_trap.h"
#include "dialogue/projection_table.h"
#include "dialogue/simulation.h"
#include "dialogue/step_command.h"
#include "dialogue/thinning_dialogue.h"
#include "dialogue/year_run.h"

namespace radiata {

void runStepLoop(Console& out, const CoefficientSet& c, const Stand& described) {
  const Projection projection =
      atLine(lines::projectionStart, [&] { return startProjection(c, described); });
  Simulation simulation{projection.setUp, projection.start};
  showTable(out, simulation.current.stand);
  for (;;) {
    const StepCommand command = askForStepCommand(out, simulation.current.stand);
    switch (command.kind) {
      case StepCommand::Kind::stop:
        return;
      case StepCommand::Kind::thin:
        // This prints only what was removed, so the table has to follow to show the residual
        // stand.
        runThinning(out, c, simulation);
        showTable(out, simulation.current.stand);
        break;
      case StepCommand::Kind::header:
        showTable(out, simulation.current.stand);
        break;
      // Only the age is passed on: runYears takes the direction from the run it builds, not from
      // the command.
      case StepCommand::Kind::runForward:
      case StepCommand::Kind::runBackward:
        runYears(out, c, simulation, command.age);
        break;
    }
  }
}

}  // namespace radiata
