/*
 * Numbers the pairs of stand and regime as runs and grows them in batches through runInOrder. The
 * work on a batch fills a GrownBatch of its own and returns a function that adds it to the shared
 * tables, so that growing touches no shared result. The order of the tables, and their doing
 * without a lock, rest on runInOrder calling those functions one at a time in run order.
 * raiseFirstStop then searches the finished summaries for a run that stopped.
 */
#include "yield_columns/grown_tables.h"

#include <memory>

#include "model/coefficients.h"
#include "ordered_runs/ordered_runs.h"
#include "yield_table/grow_stand.h"

namespace radiata {
namespace {

// Thrown inside a run whose batch the caller has given up, to leave it at once.
struct RunAbandoned {};

// What a batch of runs leaves: its rows and summaries.
struct GrownBatch {
  std::vector<YieldRecord> rows;
  std::vector<RunSummary> summaries;
};

}  // namespace

GrownTables growTables(std::span<const StandEntry> stands, std::span<const Regime> regimes,
                       unsigned jobs, KeptOfRuns kept, const std::function<void()>& poll) {
  const bool withRows = kept == KeptOfRuns::rowsAndStops;
  static const CoefficientSet coefficients = loadCoefficients();
  GrownTables tables;
  // Here each run leaves a summary, so the count is known beforehand.
  if (!withRows) tables.summaries.reserve(stands.size() * regimes.size());
  const StandSource source{stands.size(),
                           [&, next = std::size_t{0}]() mutable { return stands[next++]; }};
  const auto grow = [&](RunBatch batch) -> BatchResult {
    auto grown = std::make_shared<GrownBatch>();
    for (std::size_t run = batch.firstRun; run < batch.firstRun + batch.runCount; ++run) {
      // Regimes vary fastest: with 3 regimes, run 7 is stand 2 under regime 1.
      const auto stand = static_cast<std::uint32_t>(run / regimes.size());
      const auto regime = static_cast<std::uint32_t>(run % regimes.size());
      Summary summary = growStand(coefficients, standOfRun(batch, run, regimes.size()),
                                  regimes[regime], [&](const YieldRow& row) {
                                    // Asked at each row, so that a batch given up ends in the
                                    // middle of a run.
                                    if (isAbandoned(batch)) throw RunAbandoned{};
                                    if (withRows)
                                      grown->rows.push_back(recordOf(stand, regime, row));
                                  });
      if (!withRows || !summary.ok) grown->summaries.push_back({stand, regime, std::move(summary)});
    }
    grown->rows.shrink_to_fit();
    return [grown, &tables] {
      // Counted before the move below, which empties the vector.
      tables.rowCount += grown->rows.size();
      if (!grown->rows.empty()) tables.rowParts.push_back(std::move(grown->rows));
      for (RunSummary& summary : grown->summaries) tables.summaries.push_back(std::move(summary));
    };
  };
  runInOrder(source, regimes, jobs, grow, poll);
  return tables;
}

void raiseFirstStop(const GrownTables& tables, std::span<const StandEntry> stands,
                    std::span<const Regime> regimes) {
  for (const RunSummary& run : tables.summaries) {
    const Summary& s = run.summary;
    if (s.ok) continue;
    const StandEntry& stand = stands[run.stand];
    const Regime& regime = regimes[run.regime];
    // A stop without an error number is raised with 0.
    throw ModelRangeFailure{stoppedRunMessage(stand, regime, s), s.errorNumber.value_or(0),
                            s.stopAge, stand.id, regime.name};
  }
}

}  // namespace radiata
