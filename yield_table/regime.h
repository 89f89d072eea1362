// A management regime: the age a stand is grown to, and the thinnings on the way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arithmetic/arithmetic.h"
#include "model/run_of_years.h"
#include "yield_table/input_error.h"

namespace radiata {

struct ThinningRule {
  enum class Trigger {
    age,        // at the table age `at`
    topHeight,  // at the first table age whose top height is `at` m or more
  };
  Trigger trigger = Trigger::age;
  Single at = 0.0f;  // years or m
  // The residual stand: stocking (stems/ha), basal area (m²/ha), both, or the percentage of the
  // basal area removed (0 to 100). A value of zero or less is not given; at least one is given, and
  // a percentage only alone.
  Single stocking = 0.0f;
  Single basalArea = 0.0f;
  bool byPercent = false;
  Single removeBasalAreaPercent = 0.0f;
  // A thinning whose time lies before the stand's start (an age below its start age, a top height
  // it has reached at its start) is passed; with applyIfPassed it is done at the start instead.
  bool applyIfPassed = false;
};

struct Regime {
  std::string name;
  Single endAge = 0.0f;  // years, above 0 and at most lastRunAge
  std::vector<ThinningRule> thinnings;
  // Grown forward in time from the start to the end age, or, with `back`, back in time to it (no
  // thinnings then); a stand whose start lies past the end age the other way gets its start row.
  bool back = false;
};

// Checks what can be checked of a regime before any stand is grown: an end age not above 0 or past
// lastRunAge, a thinning with no residual, a percentage outside 0 to 100 or given with another
// residual value, a trigger that is not positive or lies past the end age, two thinnings triggered
// at the same age, a thinning in a regime grown back. Raises InputError, which names the thinning
// (from 0) where one is at fault.
void checkRegime(const Regime& regime);

// The most rows a run under the regime can have: a row a year from its start to its end age, and
// two at each thinning; for a regime grown back in time, a row a year from as late a start as a
// stand can have.
std::size_t mostRowsOf(const Regime& regime);

// Checks a thinning's residual alone, as checkRegime does for each of its thinnings: one given, and
// a percentage only alone and from 0 to below 100. Raises InputError ("no residual given").
void checkResidual(const ThinningRule& rule);

}  // namespace radiata
