/*
 * Refuses a regime that cannot be run, by throwing InputError at the first fault found, and bounds
 * the number of rows a run can make. The name and end age are checked before the thinnings, which
 * are then taken in order. A fault found by checkResidual is caught and thrown again with the
 * regime's name and the thinning's place.
 */
#include "yield_table/regime.h"

#include <cmath>
#include <set>

#include "text_encoding/quoted_text.h"

namespace radiata {
namespace {

// A fault of the regime's thinning `index`.
[[noreturn]] void thinningFault(const Regime& regime, std::size_t index, const std::string& what) {
  // The message counts thinnings from 1 while the error carries the index from 0: index 1 reads
  // "thinning 2".
  throw InputError(
      "regime " + quotedText(regime.name) + ": thinning " + std::to_string(index + 1) + ": " + what,
      index);
}

}  // namespace

void checkResidual(const ThinningRule& t) {
  if (t.byPercent) {
    if (t.stocking > 0 || t.basalArea > 0) {
      throw InputError("remove_ba_pct is given with another residual value");
    }
    // 100 is refused because residualFor would then give a basal area of 0, which means a value
    // not given.
    if (!(t.removeBasalAreaPercent >= 0 && t.removeBasalAreaPercent < 100)) {
      throw InputError("remove_ba_pct must be from 0 to below 100");
    }
  } else if (!(t.stocking > 0) && !(t.basalArea > 0)) {
    throw InputError("no residual given");
  }
}

std::size_t mostRowsOf(const Regime& regime) {
  const Single lastAge = regime.back ? lastRunAge : regime.endAge;
  // With end age 30 and two thinnings this is 30 + 1 + 4 = 35. Grown back, the end age is the
  // lowest one reached, so the count starts from lastRunAge instead.
  return static_cast<std::size_t>(lastAge.value()) + 1 + 2 * regime.thinnings.size();
}

void checkRegime(const Regime& regime) {
  if (regime.name.empty()) throw InputError("a regime has no name");
  if (!(regime.endAge > 0)) {
    throw InputError("regime " + quotedText(regime.name) + ": end_age_yr must be above 0");
  }
  if (regime.endAge > lastRunAge) {
    throw InputError("regime " + quotedText(regime.name) + ": end_age_yr must be at most " +
                     std::to_string(static_cast<int>(lastRunAge)));
  }
  if (regime.back && !regime.thinnings.empty()) {
    throw InputError("regime " + quotedText(regime.name) +
                     ": a regime grown back has no thinnings");
  }
  std::set<float> thinningAges;
  for (std::size_t i = 0; i < regime.thinnings.size(); ++i) {
    const ThinningRule& t = regime.thinnings[i];
    if (!(t.at > 0)) thinningFault(regime, i, "its trigger must be above 0");
    try {
      checkResidual(t);
    } catch (const InputError& e) {
      thinningFault(regime, i, e.what());
    }
    if (t.trigger == ThinningRule::Trigger::age) {
      const float age = t.at.value();
      if (age != std::floor(age)) thinningFault(regime, i, "age_yr must be whole");
      if (age > regime.endAge.value()) {
        thinningFault(regime, i, "age_yr lies past the end age");
      }
      // insert reports false when the age is already in the set. Thinnings triggered by top height
      // are not compared, since their age depends on the stand.
      if (!thinningAges.insert(age).second) {
        thinningFault(regime, i, "another thinning falls on the same age");
      }
    }
  }
}

}  // namespace radiata
