// The tables handed back to R as data.frames, with the columns of YIELD.csv and SUMMARY.csv in
// order: texts as character vectors (factors when asked for), ages and counts as integers, truth
// values as logicals, every figure a double holding the single-precision value, NA for an empty
// cell.
#pragma once

#include <Rcpp.h>

#include <span>

#include "yield_columns/grown_tables.h"

namespace radiata::r {

// Empties the tables' rows as it goes, so that the rows and the columns are not held whole at once.
Rcpp::List yieldFrameOf(GrownTables& tables, std::span<const StandEntry> stands,
                        std::span<const Regime> regimes, bool factors);

Rcpp::List summaryFrameOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes, bool factors);

// The columns of both tables: table ("yield" or "summary"), name, unit and meaning.
Rcpp::List columnsFrame();

}  // namespace radiata::r
