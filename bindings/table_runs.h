// Every stand grown under every regime, with the rows and summary of each run kept in order for
// the tables handed back to Python.
#pragma once

#include <span>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"
#include "yield_table/yield_row.h"

namespace radiata::bindings {

struct GrownRun {
  std::size_t stand;   // index into the stands
  std::size_t regime;  // index into the regimes
  std::vector<YieldRow> rows;
  Summary summary;
};

// The runs of each stand under each regime, stand by stand and within a stand regime by regime,
// grown on `jobs` threads; the same runs whatever `jobs` is. `withRows` false keeps the summaries
// alone. Touches no Python object, so that it runs with the interpreter's lock released. The stands
// and regimes are checked ones.
std::vector<GrownRun> growRuns(std::span<const StandEntry> stands, std::span<const Regime> regimes,
                               unsigned jobs, bool withRows);

}  // namespace radiata::bindings
