// The stand list: a CSV file with a header row, then one stand a row.
#pragma once

#include <string_view>
#include <vector>

#include "stand_entry.h"

namespace radiata {

// The stands of a stand list's text, in its order. The header names the columns, in any order:
// stand_id, site_index_m, age_yr, top_height_m, stocking_sph and ba_m2_ha are required, any other
// column is ignored. A number cell holds a number (blanks around it allowed) or nothing; an empty
// cell, or a value of zero or less, is a value not given. Every stand is checked as the model will
// complete it. Raises InputError naming the file and line: `stands.csv:7: stocking_sph: "12o0" is
// not a number`.
std::vector<StandEntry> readStandList(std::string_view text, std::string_view fileName);

}  // namespace radiata
