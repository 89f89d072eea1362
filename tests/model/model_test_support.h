// What the growth model's tests share: the built-in coefficients, figures compared to the last
// digit they are given to, and the failure of an operation: its error number and the step of the
// model that it names.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "arithmetic/arithmetic.h"
#include "model/coefficients.h"
#include "model/model_failure.h"
#include "model/stand_description.h"
#include "tests/support/error_of.h"

namespace radiata {

inline const CoefficientSet& builtIn() {
  static const CoefficientSet coefficients = loadCoefficients();
  return coefficients;
}

// A figure given as "about 14.43" holds when the value rounds to it at its last digit, the unit.
inline ::testing::AssertionResult isAbout(double value, double figure, double unit) {
  const double difference = value > figure ? value - figure : figure - value;
  if (difference <= unit / 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << value << " is not about " << figure << " (to " << unit << ")";
}
inline ::testing::AssertionResult isAbout(Single value, double figure, double unit) {
  return isAbout(static_cast<double>(value.value()), figure, unit);
}

inline const char* stepName(ModelStep step) { return nameOf(step).data(); }

inline const char* completionName(Completion completion) {
  switch (completion) {
    case Completion::siteIndexEstimated:
      return "siteIndexEstimated";
    case Completion::ageEstimated:
      return "ageEstimated";
    case Completion::topHeightEstimated:
      return "topHeightEstimated";
    case Completion::allGiven:
      return "allGiven";
    case Completion::startsAtSevenMetres:
      return "startsAtSevenMetres";
    case Completion::insufficient:
      return "insufficient";
  }
  return "an unknown completion";
}

// How googletest shows the two in a failed expectation.
inline void PrintTo(ModelStep step, std::ostream* out) { *out << stepName(step); }
inline void PrintTo(Completion completion, std::ostream* out) {
  *out << completionName(completion);
}

// The step named by the ModelFailure the operation raises; none when it does not fail, or when it
// fails with a plain Failure of the arithmetic, which names no step.
inline std::optional<ModelStep> stepOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ModelFailure& failure) {
    return failure.step();
  } catch (const Failure&) {
  }
  return std::nullopt;
}

// Holds when the operation fails with this error number, as a ModelFailure of this step.
inline ::testing::AssertionResult failsIn(const std::function<void()>& operation, int errorNumber,
                                          ModelStep step) {
  try {
    operation();
  } catch (const ModelFailure& failure) {
    if (failure.errorNumber() == errorNumber && failure.step() == step) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "fails with " << failure.errorNumber() << " in " << stepName(failure.step())
           << ", not with " << errorNumber << " in " << stepName(step);
  } catch (const Failure& failure) {
    return ::testing::AssertionFailure()
           << "fails with " << failure.errorNumber() << " in no step, not with " << errorNumber
           << " in " << stepName(step);
  }
  return ::testing::AssertionFailure()
         << "does not fail, instead of failing with " << errorNumber << " in " << stepName(step);
}

}  // namespace radiata
