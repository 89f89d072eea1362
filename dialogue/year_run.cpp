/*
 * Moves the stand a year at a time towards the target and writes each row before the next year is
 * taken; a short run, or one without helpers, steps in place, while a long one draws its years
 * from YearsAhead.
 */
#include "year_run.h"

#include "error_trap.h"
#include "table.h"
#include "years_ahead.h"

namespace radiata {
namespace {

// A run of at least this many years has its years worked out ahead, on helper threads; a shorter
// one is over before helpers would be under way.
constexpr long double longRunYears = 512;

}  // namespace

void runYears(Console& out, const CoefficientSet& c, Simulation& simulation, std::int16_t target,
              Direction direction) {
  const bool forward = direction == Direction::forward;
  const int yearLine = forward ? lines::yearForward : lines::yearBack;
  const int rowLine = forward ? lines::forwardRow : lines::backwardRow;
  const int step = forward ? 1 : -1;
  ProjectedStand& current = simulation.current;
  const Single limit = store(Work(target));
  const auto within = [&](Single age) { return forward ? age <= limit : age >= limit; };
  const auto nextAge = [&] { return store(current.stand.age + step); };

  static const YearsAhead::Plan plan = YearsAhead::planForThisMachine();
  // Negative when the stand is already past the target: the run then takes the short way and
  // writes no row. From age 12, target 523 gives 511 and steps here, 524 gives 512 and works
  // ahead.
  const long double yearsToGo = forward ? Work(limit).value() - Work(current.stand.age).value()
                                        : Work(current.stand.age).value() - Work(limit).value();
  if (plan.helpers == 0 || yearsToGo < longRunYears) {
    for (Single age = nextAge(); within(age); age = nextAge()) {
      // Assigned only after stepYear returns, so a step that throws leaves the last good year in
      // place.
      current = atLine(yearLine, [&] { return stepYear(c, simulation.setUp, current, direction); });
      atLine(rowLine, [&] { printStandRow(out, current.stand); });
    }
    return;
  }
  YearsAhead years(c, simulation.setUp, current, direction, limit, plan);
  for (Single age = nextAge(); within(age); age = nextAge()) {
    // This refers into a block that a later next() may refill, so the year is copied and its row
    // written first.
    const YearsAhead::Year& year =
        atLine(yearLine, [&]() -> const YearsAhead::Year& { return years.next(); });
    current = year.stand;
    atLine(rowLine, [&] { printStandRow(out, current.stand, year.measures); });
  }
}

}  // namespace radiata
