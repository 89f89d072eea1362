// The stands of a yield-table book: every site index of a range with every stocking of a list.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "arithmetic/arithmetic.h"
#include "yield_table/stand_entry.h"

namespace radiata {

// The site indexes and stockings of a grid; its stands are made from them one at a time.
struct StandGrid {
  std::vector<Single> siteIndexes;
  std::vector<Single> stockings;
};

// The grid of site indexes FROM, FROM + STEP, ... up to TO inclusive (`siteIndexes` is
// "FROM:TO:STEP") and the comma-separated `stockings`. Raises InputError naming the option for
// text that is not such a range or list.
StandGrid standGrid(std::string_view siteIndexes, std::string_view stockings);

// The number of stands of the grid: each site index with each stocking.
std::size_t standCount(const StandGrid& grid);

// The grid's stand `index`, counting site index by site index and within a site index stocking by
// stocking. It has only its site index and stocking, so the model starts it at the age at which
// its top height reaches 7 m; its id names both: "si30_n1000".
StandEntry gridStand(const StandGrid& grid, std::size_t index);

}  // namespace radiata
