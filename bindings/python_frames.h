// The tables handed back to Python as columns: NumPy arrays, and pandas data frames made from them
// without copying the figures again. Each figure a float64 holding the single-precision value, an
// empty cell NaN; ages of a yield table's rows int64; stand ids, regimes, row kinds and cautions
// as pandas categoricals in a frame and as arrays of texts otherwise. NumPy and pandas are imported
// only here, when a table of columns is asked for. The interpreter's lock is held.
#pragma once

#include <pybind11/pybind11.h>

#include <span>

#include "yield_columns/grown_tables.h"

namespace radiata::bindings {

// Imports pandas, or raises ImportError naming the package that gives it: for a call that makes
// frames later, so that it fails at once.
void importPandas();

// The yield table's columns, YIELD.csv's in order, as a dict of arrays. Empties the tables' rows
// as it goes, so that the rows and the arrays are not held whole at once.
pybind11::dict yieldArraysOf(GrownTables& tables, std::span<const StandEntry> stands,
                             std::span<const Regime> regimes);

// The same as a pandas.DataFrame.
pybind11::object yieldFrameOf(GrownTables& tables, std::span<const StandEntry> stands,
                              std::span<const Regime> regimes);

// The summary's columns, SUMMARY.csv's in order, as a dict of arrays, and as a pandas.DataFrame.
pybind11::dict summaryArraysOf(std::span<const RunSummary> summaries,
                               std::span<const StandEntry> stands, std::span<const Regime> regimes);
pybind11::object summaryFrameOf(std::span<const RunSummary> summaries,
                                std::span<const StandEntry> stands,
                                std::span<const Regime> regimes);

}  // namespace radiata::bindings
