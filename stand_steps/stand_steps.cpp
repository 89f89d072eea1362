/*
 * Describes, grows and thins a stand, each step building a new StandObject and leaving the one
 * passed in untouched. Describing fills the set-up and the current stand; growing and thinning
 * start from these, and every step ends by measuring the result. The checks on input come before
 * the model's work, and a Failure caught from the model goes through one function that rethrows it
 * as ModelRangeFailure with the age and figures.
 */
#include "stand_steps/stand_steps.h"

#include "model/coefficients.h"
#include "model/run_of_years.h"
#include "model/stand_measures.h"
#include "text_encoding/quoted_text.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"
#include "yield_table/residual_thinning.h"
#include "yield_table/run_notes.h"
#include "yield_table/stand_start.h"

namespace radiata {

namespace {

const CoefficientSet& coefficients() {
  // Loaded at the first call and then shared by all steps; if loading throws, the next call tries
  // again.
  static const CoefficientSet c = loadCoefficients();
  return c;
}

// The stand stopped by the model: at `age` (none: before it had one), with the figures of the
// stand it had reached, or those its description gave.
[[noreturn]] void stopped(const StandObject& stand, const Failure& failure,
                          std::optional<Single> age, const std::string& figures) {
  const std::string status = modelFailureStatus(failure, age, figures);
  throw ModelRangeFailure{
      stand.id.empty() ? status : "stand " + quotedText(stand.id) + ": " + status,
      failure.errorNumber(), age, stand.id, ""};
}

// The stand's measures, for the stand now current.
void measure(StandObject& stand) {
  // Needs stand.current to be set already, because diameter and volume are both derived from it.
  try {
    stand.meanDbh = meanDbh(stand.current.stand);
    stand.volume = standVolume(stand.current.stand);
  } catch (const Failure& failure) {
    stopped(stand, failure, stand.current.stand.age,
            "the stand at " + standFigures(stand.current.stand));
  }
}

}  // namespace

StandObject describeStand(const StandEntry& entry) {
  checkStand(entry);
  StandObject stand{entry.id, {}, {}, 0.0f, 0.0f, {}, std::nullopt};
  // Declared outside the try so that the handler can tell a failure before the stand had an age
  // (none) from a later one.
  std::optional<Single> age;  // once the stand has one
  try {
    const StandStart start = standStart(coefficients(), entry);
    stand.estimates = estimatesOf(start);
    age = wholeYearOf(start.stand.age);
    const Projection projection = startProjection(coefficients(), start.stand);
    stand.setUp = projection.setUp;
    stand.current = projection.start;
  } catch (const Failure& failure) {
    stopped(stand, failure, age, givenFigures(entry));
  }
  measure(stand);
  return stand;
}

StandObject growStandBy(const StandObject& from, long long years) {
  const long double target = static_cast<long double>(from.current.stand.age.value()) + years;
  // The sum is a long double, so a huge count of years cannot overflow; the negated test also
  // refuses a NaN age.
  if (!(target >= firstRunAge && target <= lastRunAge)) {
    throw InputError("years: the age reached must lie from " +
                     std::to_string(static_cast<int>(firstRunAge)) + " to " +
                     std::to_string(static_cast<int>(lastRunAge)));
  }
  StandObject stand = from;
  // The copy brings along what an earlier thinning removed, which does not belong to a grown
  // stand.
  stand.removed.reset();
  // Lives outside the try because the handler reads the stand the run had reached.
  RunOfYears run(coefficients(), stand.setUp, stand.current, store(Work::exactly(target)));
  try {
    while (!run.ended()) run.nextYear();
  } catch (const RunFailure& failure) {
    stopped(stand, failure, failure.age(), "the stand at " + standFigures(run.current().stand));
  }
  stand.current = run.current();
  measure(stand);
  return stand;
}

StandObject thinStandTo(const StandObject& from, const ThinningRule& rule) {
  checkResidual(rule);
  // Refers to the stand before thinning, so a failure below reports its figures, not those of a
  // partly changed copy.
  const Stand& s = from.current.stand;
  const Residual residual = residualFor(rule, s);
  if (isAboveStand(residual, s)) throw InputError(residualAboveStatus(s.age));
  StandObject stand = from;
  try {
    const ThinnedStand thinned = thinToResidual(coefficients(), from.current, residual);
    stand.current = thinned.residual;
    stand.removed = thinned.removed;
  } catch (const Failure& failure) {
    stopped(stand, failure, s.age, "the stand at " + standFigures(s));
  }
  measure(stand);
  return stand;
}

}  // namespace radiata
