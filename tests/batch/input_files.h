// The stand list and the regime file that give radiata-yield the stands and regimes of a test.
#pragma once

#include <string>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"

namespace radiata::testing {

// A header row, then one row per stand; a value not given is an empty cell.
std::string standListText(const std::vector<StandEntry>& stands);

// One [[regime]] table per regime, with a [[regime.thinning]] table per thinning.
std::string regimeFileText(const std::vector<Regime>& regimes);

}  // namespace radiata::testing
