// A stand of a stand list at its start: completed as the interactive program completes it, before
// its age is moved to a whole year.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/coefficients.h"
#include "model/stand.h"
#include "model/stand_description.h"
#include "yield_table/stand_entry.h"

namespace radiata {

struct StandStart {
  StandDescription description;  // what was given and what estimated, as the completion left it
  Stand stand;                   // the stand a projection starts from
};

// Any two of site index, age and top height give the third; a site index alone starts the stand at
// the age at which its top height reaches 7 m, with the basal area of its stocking there. Fails as
// completeDescription does (the estimate of the missing value) for a stand checkStand accepts.
StandStart standStart(const CoefficientSet& c, const StandEntry& entry);

// The values the model estimated, by their column names, in this order: the one missing value of
// site index, age and top height, or for a site index alone the age at 7 m, the top height of 7 m
// and the basal area there (ages before the move to a whole year). None when all were given.
std::vector<std::pair<std::string, Single>> estimatesOf(const StandStart& start);

}  // namespace radiata
