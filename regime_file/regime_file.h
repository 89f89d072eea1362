// The regime file: a TOML document with one [[regime]] table per regime.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "yield_table/regime.h"

namespace radiata {

// The regimes of a regime file's text, in its order. Each [[regime]] table has a `name`, an
// `end_age_yr` and any number of [[regime.thinning]] tables, each with a trigger (`age_yr` or
// `top_height_m`) and its residual (`stocking_sph`, `ba_m2_ha`, both, or `remove_ba_pct`). Numbers
// may be TOML integers or floats; each is taken as the nearest single-precision value. Every
// regime is checked before it is returned, and no two regimes have the same name. Raises InputError
// naming the file, line and column: `regimes.toml:4:1: unknown key "end_age"`. `warn` is given
// each message, placed the same way, about a regime that is good but likely not what was meant: a
// remove_ba_pct above 0 and below 1, which removes less than 1 % of the basal area.
std::vector<Regime> readRegimeFile(std::string_view text, std::string_view fileName,
                                   const std::function<void(const std::string&)>& warn = {});

}  // namespace radiata
