#include "dialogue/year_run.h"

#include "dialogue/error_trap.h"
#include "dialogue/projection_table.h"

namespace radiata {

void runYears(Console& out, const CoefficientSet& c, Simulation& simulation, std::int16_t target,
              Direction direction) {
  const bool forward = direction == Direction::forward;
  const int yearLine = forward ? lines::yearForward : lines::yearBack;
  const int rowLine = forward ? lines::forwardRow : lines::backwardRow;
  const int step = forward ? 1 : -1;
  ProjectedStand& current = simulation.current;
  const Single limit = store(Work(target));
  const auto within = [&](Single age) { return forward ? age <= limit : age >= limit; };
  for (Single age = store(current.stand.age + step); within(age);
       age = store(current.stand.age + step)) {
    current = atLine(yearLine, [&] { return stepYear(c, simulation.setUp, current, direction); });
    atLine(rowLine, [&] { printStandRow(out, current.stand); });
  }
}

}  // namespace radiata
