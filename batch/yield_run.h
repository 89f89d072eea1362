// Growing every stand under every regime on several threads, with the output written strictly in
// the order of the stands and regimes.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "model/coefficients.h"
#include "ordered_runs/ordered_runs.h"
#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"
#include "yield_table/yield_row.h"

namespace radiata {

class YieldPlot;

// Where the run's output goes: the yield table always; the summary and the plot when asked.
struct RunSinks {
  std::ostream& yield;
  std::ostream* summary = nullptr;
  YieldPlot* plot = nullptr;
};

// One stand under one regime, as the writer hands it on once its output is written.
struct WrittenRun {
  std::size_t done;   // runs written so far, this one included
  std::size_t total;  // runs in all: stands × regimes
  const StandEntry& stand;
  const Regime& regime;
  const Summary& summary;
};

// Grows each stand under each regime (stand by stand, and within a stand regime by regime) on
// `jobs` threads and writes the yield table and summary, their headers first, and hands each run's
// rows to the plot.
// Whatever `jobs` is, the output is the same bytes: each run's text is written in order. The
// stands are taken from `stands` as the runs reach them, and no thread runs more than a few times
// `jobs` runs ahead of the writer, so that memory stays flat however many stands there are.
// `written` is called after each run's output, in the same order. Returns the number of runs that
// stopped before their end. An exception from a run or from `stands` is raised here once every
// thread has stopped.
std::size_t runYieldTable(const CoefficientSet& c, const StandSource& stands,
                          std::span<const Regime> regimes, unsigned jobs, const RunSinks& sinks,
                          const std::function<void(const WrittenRun&)>& written = {});

}  // namespace radiata
