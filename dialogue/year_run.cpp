/*
 * Drives a run of years through a callback that stores each projected year in the simulation, then
 * prints its row.
 */
#include "dialogue/year_run.h"

#include "dialogue/error_trap.h"
#include "dialogue/projection_table.h"
#include "model/run_of_years.h"

namespace radiata {

void runYears(Console& out, const CoefficientSet& c, Simulation& simulation, std::int16_t target) {
  RunOfYears run(c, simulation.setUp, simulation.current, store(Work(target)));
  const bool forward = run.direction() == Direction::forward;
  const int rowLine = forward ? lines::forwardRow : lines::backwardRow;
  atLine(forward ? lines::yearForward : lines::yearBack, [&] {
    run.toEnd([&](const ProjectedStand& year) {
      // Stored before the row is printed, so a row that fails leaves the simulation at its year,
      // not the one before.
      simulation.current = year;
      atLine(rowLine, [&] { printStandRow(out, year.stand); });
    });
  });
}

}  // namespace radiata
