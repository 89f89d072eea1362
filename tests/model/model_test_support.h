// What the growth model's tests share: the built-in coefficients, the error number of a failing
// operation, and figures compared to the last digit they are given to.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "arithmetic.h"
#include "coefficients.h"
#include "error_of.h"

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

}  // namespace radiata
