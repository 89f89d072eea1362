// A run of years: a stand grown from where its projection starts, a year at a time, forward or
// back, to an end age, as the program's runs of years, a yield table and a stand grown by hand all
// grow it. The run owns the ages a stand can reach; a caller may replace the stand between years
// (a thinning), and the run goes on from the stand it is left with.
#pragma once

#include "model/coefficients.h"
#include "model/model_failure.h"
#include "model/projection.h"
#include "model/stand.h"

namespace radiata {

// The ages a run reaches: whole years from 1 to 32767. The program's step prompt takes the age to
// run to, and the next year's age, as 16-bit whole numbers above 0; a stand at the last age can be
// stepped no further either way, and that is also what keeps a run finite, since a
// single-precision age far beyond it no longer grows by one a year.
inline constexpr float firstRunAge = 1.0f;
inline constexpr float lastRunAge = 32767.0f;

// A run stopped by the model: the failure, named by its step, and the age of the year it stopped
// at (for a stand that cannot take another year, its own age).
class RunFailure : public ModelFailure {
 public:
  RunFailure(const ModelFailure& failure, Single age) noexcept : ModelFailure(failure), age_(age) {}
  Single age() const noexcept { return age_; }

 private:
  Single age_;
};

class RunOfYears {
 public:
  // The run of the projection's stand to `endAge`: forward when the end age is not below the
  // stand's age, else back. The end age is a whole number of years from firstRunAge to lastRunAge.
  RunOfYears(const CoefficientSet& c, const Projection& projection, Single endAge);
  RunOfYears(const CoefficientSet& c, const ProjectionSetUp& setUp, const ProjectedStand& start,
             Single endAge);

  Direction direction() const { return direction_; }

  // The stand of the year reached; a thinning replaces it here.
  ProjectedStand& current() { return current_; }
  const ProjectedStand& current() const { return current_; }

  // Whether the run has reached its end: the next year would pass the end age.
  bool ended() const;

  // Moves the stand to the next year, as stepYear does. Raises RunFailure: with 6 in step nextAge
  // for a stand at lastRunAge or older (at its own age), else with stepYear's failures (at the age
  // of the year it was moving to).
  void nextYear();

  // The years to the end, one nextYear each, handing the stand of each year to `eachYear` once it
  // is reached; what eachYear leaves in current() is where the run goes on from.
  template <typename EachYear>
  void toEnd(EachYear&& eachYear) {
    while (!ended()) {
      nextYear();
      eachYear(current_);
    }
  }

 private:
  Single nextAge() const;

  const CoefficientSet& c_;
  ProjectionSetUp setUp_;
  ProjectedStand current_;
  Single endAge_;
  Direction direction_;
};

}  // namespace radiata
