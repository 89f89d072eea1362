// A stand for work at the prompt of an interpreter: described once, then grown and thinned, each
// step giving a new stand, as the interactive program's runs of years and thinnings do.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/projection.h"
#include "yield_table/model_range_failure.h"
#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"
#include "yield_table/yield_row.h"

namespace radiata {

struct StandObject {
  std::string id;
  ProjectionSetUp setUp;
  ProjectedStand current;
  Single meanDbh;  // cm
  Single volume;   // m³/ha
  // The values the model estimated when the stand was described, by their keys: the one missing
  // value of site index, age and top height, or for a site index alone the age at 7 m, the top
  // height of 7 m and the basal area there. Ages before the move to a whole year.
  std::vector<std::pair<std::string, Single>> estimates;
  std::optional<RemovedValues> removed;  // what the thinning that left this stand removed
};

// The stand described by the entry and moved to a whole year, as a yield table's first row has
// it. Raises InputError as checkStand does, and ModelRangeFailure.
StandObject describeStand(const StandEntry& entry);

// The stand `years` years on (back in time for fewer than 0), as a yield table's rows have it.
// Raises InputError when the age reached would lie outside firstRunAge to lastRunAge, and
// ModelRangeFailure.
StandObject growStandBy(const StandObject& stand, long long years);

// The stand thinned by the rule's residual (its trigger aside). Raises InputError for a residual
// checkResidual refuses or one above the stand, and ModelRangeFailure.
StandObject thinStandTo(const StandObject& stand, const ThinningRule& rule);

}  // namespace radiata
