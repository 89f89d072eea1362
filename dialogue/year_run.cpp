#include "year_run.h"

#include <exception>
#include <optional>
#include <utility>

#include "error_trap.h"
#include "table.h"

namespace radiata {
namespace {

// The stand of the year after the one whose row is being written, worked out before that row:
// the year depends only on the stand before it, and the row only on that stand too, so the
// processor writes the row's text while the year's powers are still being worked out, instead of
// each waiting for the other. Working out a year changes nothing but its result, so doing it
// early shows nowhere; a failure of that year is kept and raised when the year is asked for, at
// its own statement after the row, where it would have happened.
class NextYear {
 public:
  void workOut(const CoefficientSet& c, const ProjectionSetUp& setUp, const ProjectedStand& from,
               Direction direction) {
    try {
      stand_ = stepYear(c, setUp, from, direction);
    } catch (const Failure&) {
      failure_ = std::current_exception();
    }
  }
  bool known() const { return stand_.has_value() || failure_ != nullptr; }

  // The year worked out, or its failure raised; it is then no longer known.
  ProjectedStand take() {
    if (failure_ != nullptr) std::rethrow_exception(std::exchange(failure_, nullptr));
    return *std::exchange(stand_, std::nullopt);
  }

 private:
  std::optional<ProjectedStand> stand_;
  std::exception_ptr failure_;
};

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
  NextYear next;
  for (Single age = store(current.stand.age + step); within(age);
       age = store(current.stand.age + step)) {
    current = atLine(yearLine, [&] {
      if (!next.known()) next.workOut(c, simulation.setUp, current, direction);
      return next.take();
    });
    if (within(store(current.stand.age + step))) {
      next.workOut(c, simulation.setUp, current, direction);
    }
    atLine(rowLine, [&] { printStandRow(out, current.stand); });
  }
}

}  // namespace radiata
