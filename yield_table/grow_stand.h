// A stand grown under a regime: the yield table's rows for it, one a year from its start to the
// regime's end age, with a `before` and an `after` row at each thinning, and its summary.
//
// The stand is completed as the interactive program completes it: any two of site index, age and
// top height give the third; a site index alone starts the stand at the age at which its top
// height reaches 7 m, with the basal area of that stocking there; a fractional age is moved to the
// nearest whole year. Each value is the model's own single-precision value, the figure the
// interactive program's table and removal report round.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/coefficients.h"
#include "model/model_failure.h"
#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"
#include "yield_table/yield_row.h"

namespace radiata {

// Raises InputError for a stand that cannot be completed whatever the model gives, naming the stand
// when it has an id ("stand \"b\": no stocking given"): too few of site index, age and top height;
// no stocking; no basal area where it is needed.
void checkStand(const StandEntry& stand);

// Grows the stand under the regime and hands each row to `row` as it is made. A projection that
// leaves the model's range, or a stand that starts at lastRunAge or later and has to be stepped
// (error 6 at its start age), ends the run: the rows before it stand, and the summary says what
// happened and at which age. Raises
// InputError as checkStand and checkRegime do.
Summary growStand(const CoefficientSet& c, const StandEntry& stand, const Regime& regime,
                  const std::function<void(const YieldRow&)>& row);

// What stopped a run, as its summary's status says it: the failure's error number and its meaning,
// the part of the model it failed in (where the failure names its step), where (at the start, or
// the age of the year it was making) and the figures of the stand there:
//   "error 5 (outside the model's range) in the height curve at the start: site index 95 m, 800
//   sph, 18 m2/ha"
//   "error 5 (outside the model's range) in the year back at age 3: the stand at age 4: 4.4 m,
//   827 sph, 0.6 m2/ha"
std::string modelFailureStatus(const Failure& failure, std::optional<Single> age,
                               const std::string& figures);

// The values a stand list gave of a stand, as a status gives them: "site index 95 m, 800 sph".
std::string givenFigures(const StandEntry& stand);
std::string residualAboveStatus(Single age);

// The line that reports a run stopped before its end: `stand "S", regime "R": <status>`.
std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary);

}  // namespace radiata
