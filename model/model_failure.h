// Where in the model a computation failed. Every operation of the model runs in named steps; an
// arithmetic failure inside a step leaves the operation as a ModelFailure that names the step, so
// that the caller learns both the kind of failure (its error number) and the place.
#pragma once

#include <optional>
#include <string_view>

#include "arithmetic/failure.h"

namespace radiata {

enum class ModelStep {
  // Completing a stand description: the estimate of the one value not given.
  missingSiteIndex,
  missingAge,
  missingTopHeight,
  // The height curve's estimates on their own.
  siteIndexEstimate,
  ageEstimate,
  topHeightEstimate,
  // Starting a projection: the site's yearly factors, the four kinds of term of the transition
  // matrices, and the transformed state of the stand.
  growthFactors,
  forwardModeTerm,
  backwardModeTerm,
  forwardHeightTerm,
  backwardHeightTerm,
  initialState,
  // Starting a projection: the move of a fractional age to the nearest whole year.
  alignmentStep,
  alignedAmplitudes,
  alignedState,
  alignedStand,
  // A year forward or back: the new x1 and x2, then x1 and x3 with basal area and stocking, then
  // top height.
  forwardTransition,
  forwardBasalAreaAndStocking,
  forwardTopHeight,
  backwardTransition,
  backwardBasalAreaAndStocking,
  backwardTopHeight,
  // A run of years: the age of the next year, which must not pass the last age a run reaches.
  nextAge,
  // A thinning: the residual value not given, the state of the residual stand, and what was
  // removed.
  residualStand,
  thinnedState,
  removal,
  // Measures of a stand.
  volume,
  meanDiameter,
  removedMeanDiameter,
  basalAreaAt7m,  // stays the last: the steps are numbered from 0 in this order
};

inline constexpr int modelStepCount = static_cast<int>(ModelStep::basalAreaAt7m) + 1;

// An arithmetic failure of a model operation: its error number (5, 6 or 11: failure.h) and the
// step it happened in. Each operation's comment names the failures it can raise and their steps;
// beyond those, a step fails with 6 where a value would leave the single-precision range.
// The step's name as it is written here: nameOf(ModelStep::growthFactors) is "growthFactors".
std::string_view nameOf(ModelStep step);

class ModelFailure : public Failure {
 public:
  ModelFailure(int errorNumber, ModelStep step) noexcept : Failure(errorNumber), step_(step) {}
  ModelStep step() const noexcept { return step_; }

 private:
  ModelStep step_;
};

// Runs one step of an operation and gives its result. A failure inside it, of the arithmetic or
// of an operation the step calls, leaves as a ModelFailure of this step: the place a caller sees
// is the step of the operation it called.
template <typename Compute>
auto inStep(ModelStep step, Compute&& compute) -> decltype(compute()) {
  try {
    return compute();
  } catch (const Failure& failure) {
    throw ModelFailure(failure.errorNumber(), step);
  }
}

// The step a failure names: that of a ModelFailure, none for a plain failure of the arithmetic.
inline std::optional<ModelStep> failedStep(const Failure& failure) {
  const auto* inModel = dynamic_cast<const ModelFailure*>(&failure);
  return inModel ? std::optional(inModel->step()) : std::nullopt;
}

}  // namespace radiata
