// The replies that make the interactive program grow a stand as a yield table grew it: the stand's
// description, then a run to each thinning age and the thinning's residual values, then a run to
// the regime's end age (a whole number of years), "S" and "n".
#pragma once

#include <string>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"
#include "yield_table/yield_row.h"

namespace radiata::testing {

// `rows` are the stand's yield rows under `regime`, whose thinnings are listed in the order in
// which the rows apply them. Each number is typed as the shortest text that reads back as the same
// single-precision value. Throws std::invalid_argument when the rows apply more thinnings than the
// regime has.
std::string interactiveAnswers(const StandEntry& stand, const Regime& regime,
                               const std::vector<YieldRow>& rows);

}  // namespace radiata::testing
