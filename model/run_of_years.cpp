/*
 * Moves one stand a year at a time towards an end age, in a direction fixed at construction. The
 * end is found by looking one year ahead: at age 15 of a run to 15 the next age, 16, passes it, so
 * a run to the starting age takes no step.
 */
#include "model/run_of_years.h"

namespace radiata {

RunOfYears::RunOfYears(const CoefficientSet& c, const Projection& projection, Single endAge)
    : RunOfYears(c, projection.setUp, projection.start, endAge) {}

RunOfYears::RunOfYears(const CoefficientSet& c, const ProjectionSetUp& setUp,
                       const ProjectedStand& start, Single endAge)
    : c_(c),
      setUp_(setUp),
      current_(start),
      endAge_(endAge),
      direction_(endAge >= start.stand.age ? Direction::forward : Direction::backward) {}

Single RunOfYears::nextAge() const {
  return store(current_.stand.age + (direction_ == Direction::forward ? 1 : -1));
}

bool RunOfYears::ended() const {
  const Single next = nextAge();
  return direction_ == Direction::forward ? next > endAge_ : next < endAge_;
}

void RunOfYears::nextYear() {
  if (current_.stand.age >= lastRunAge) {
    throw RunFailure(ModelFailure(error::overflow, ModelStep::nextAge), current_.stand.age);
  }
  // Taken before the step, so that a failure carries the age aimed at; current_ is assigned only
  // when stepYear returns, and otherwise keeps the last year reached.
  const Single next = nextAge();
  try {
    current_ = stepYear(c_, setUp_, current_, direction_);
  } catch (const ModelFailure& failure) {
    throw RunFailure(failure, next);
  }
}

}  // namespace radiata
