// The stands of a yield-table book: every site index of a range with every stocking of a list.
#pragma once

#include <string_view>
#include <vector>

#include "stand_entry.h"

namespace radiata {

// The stands for site indexes FROM, FROM + STEP, ... up to TO inclusive (`siteIndexes` is
// "FROM:TO:STEP"), each with each stocking of the comma-separated `stockings`, site index by site
// index. Each stand has only its site index and stocking, so the model starts it at the age at
// which its top height reaches 7 m; its id names both: "si30_n1000". Raises InputError naming the
// option for text that is not such a range or list.
std::vector<StandEntry> gridStands(std::string_view siteIndexes, std::string_view stockings);

}  // namespace radiata
