// Every stand grown under every regime, with the yield table's rows kept as compact records and
// the summary of each run, in the order of the stands and, within a stand, of the regimes: what a
// table of columns for another language is made from. Touches nothing but plain values, so that a
// caller may run it with an interpreter's lock released.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "yield_columns/yield_record.h"
#include "yield_table/model_range_failure.h"
#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"

namespace radiata {

struct RunSummary {
  std::uint32_t stand = 0;   // the stand's place among the stands
  std::uint32_t regime = 0;  // the regime's place among the regimes
  Summary summary;
};

struct GrownTables {
  // The rows, in order, a batch of runs' rows in each part, each part no larger than it needs.
  std::vector<std::vector<YieldRecord>> rowParts;
  std::size_t rowCount = 0;
  std::vector<RunSummary> summaries;  // in order: of every run, or of those that stopped
};

// What a caller keeps of the runs: the summary of every run and no rows, or the yield table's rows
// with the summaries of the runs that stopped alone (which say why), as a run's summary holds more
// than its rows do.
enum class KeptOfRuns { summaries, rowsAndStops };

// The runs of each of the stands (checked ones) under each regime, grown on `jobs` threads: the
// same tables whatever `jobs` is. `poll`, when given, is called on this thread about every tenth of
// a second while the runs grow; an exception from it stops every run and is raised here.
GrownTables growTables(std::span<const StandEntry> stands, std::span<const Regime> regimes,
                       unsigned jobs, KeptOfRuns kept, const std::function<void()>& poll = {});

// Raises ModelRangeFailure for the first run of the tables, in order, that stopped before its end
// age, naming its stand and regime (the stands and regimes the tables were grown from).
void raiseFirstStop(const GrownTables& tables, std::span<const StandEntry> stands,
                    std::span<const Regime> regimes);

}  // namespace radiata
