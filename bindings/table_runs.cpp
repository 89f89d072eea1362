/*
 * Numbers the runs stand by stand, grows each batch into a vector of its own, and hands back a
 * closure that moves the finished runs into the shared result.
 */
#include "bindings/table_runs.h"

#include <memory>

#include "model/coefficients.h"
#include "ordered_runs/ordered_runs.h"
#include "yield_table/grow_stand.h"

namespace radiata::bindings {

std::vector<GrownRun> growRuns(std::span<const StandEntry> stands, std::span<const Regime> regimes,
                               unsigned jobs, bool withRows) {
  static const CoefficientSet coefficients = loadCoefficients();
  std::vector<GrownRun> runs;
  runs.reserve(stands.size() * regimes.size());
  // `next` advances with every call, so the source yields at most stands.size() stands.
  const StandSource source{stands.size(),
                           [&, next = std::size_t{0}]() mutable { return stands[next++]; }};
  runInOrder(source, regimes.size(), jobs, [&](RunBatch batch) -> BatchResult {
    auto grown = std::make_shared<std::vector<GrownRun>>();
    for (std::size_t run = batch.firstRun; run < batch.firstRun + batch.runCount; ++run) {
      GrownRun& r = grown->emplace_back();
      // With 3 regimes, run 7 is stand 2 under regime 1.
      r.stand = run / regimes.size();
      r.regime = run % regimes.size();
      r.summary = growStand(coefficients, standOfRun(batch, run, regimes.size()), regimes[r.regime],
                            [&](const YieldRow& row) {
                              if (withRows) r.rows.push_back(row);
                            });
    }
    // Shared ownership keeps the batch's runs alive after this function has returned.
    return [grown, &runs] {
      for (GrownRun& run : *grown) runs.push_back(std::move(run));
    };
  });
  return runs;
}

}  // namespace radiata::bindings
