// The tables handed back to Python: a list of dicts, one a row, keyed by the CSV files' column
// names in their order; each number a float holding the single-precision value, each empty cell
// None. The interpreter's lock is held.
#pragma once

#include <pybind11/pybind11.h>

#include <span>
#include <vector>

#include "stand_steps/stand_steps.h"
#include "yield_columns/grown_tables.h"

namespace radiata::bindings {

// The yield table's rows of the runs, in order, with YIELD.csv's columns.
pybind11::list yieldRowsOf(const GrownTables& tables, std::span<const StandEntry> stands,
                           std::span<const Regime> regimes);

// A row per run with SUMMARY.csv's columns.
pybind11::list summaryRowsOf(std::span<const RunSummary> summaries,
                             std::span<const StandEntry> stands, std::span<const Regime> regimes);

// The stand's values as a dict: stand_id, site_index_m, the values of a yield table's row from
// age_yr to volume_m3_ha, and the removed values of the thinning that left it (None otherwise).
pybind11::dict standDictOf(const StandObject& stand);

// A stored value as a Python float, or None.
pybind11::object floatOf(std::optional<Single> value);

}  // namespace radiata::bindings
