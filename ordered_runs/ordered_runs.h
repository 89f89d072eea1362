// Every stand grown under every regime on several threads, the runs' results taken back strictly in
// the order of the stands and regimes: stand by stand, and within a stand regime by regime.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"

namespace radiata {

// The stands to grow, in order: how many there are, and a function that gives the next one each
// time it is called (`count` times in all, by one thread at a time). A stand list's stands are read
// from its file as they are needed, a grid's made from its index, a list's taken from it.
struct StandSource {
  std::size_t count = 0;
  std::function<StandEntry()> next;
};

// Some consecutive runs (run r is stand r / regimeCount under regime r % regimeCount), with copies
// of their stands.
struct RunBatch {
  std::size_t firstRun = 0;
  std::size_t runCount = 0;
  std::size_t firstStand = 0;      // the stand of the first run
  std::vector<StandEntry> stands;  // the stands of its runs, in order
  // Set once the caller has given the runs up: a batch still growing may stop where it is, as
  // nothing more of it is taken.
  const std::atomic<bool>* abandoned = nullptr;
};

// Whether the caller has given up the batch's runs.
inline bool isAbandoned(const RunBatch& batch) {
  return batch.abandoned != nullptr && batch.abandoned->load(std::memory_order_relaxed);
}

// The stand of run `run` of the batch.
inline const StandEntry& standOfRun(const RunBatch& batch, std::size_t run,
                                    std::size_t regimeCount) {
  return batch.stands[run / regimeCount - batch.firstStand];
}

// What a batch grown on a thread leaves for the thread that started the runs: it hands the batch's
// results on, and is called there, batch after batch in order.
using BatchResult = std::function<void()>;

// Hands out the stands × regimes runs in batches of consecutive runs to `jobs` threads, each of
// which grows a batch with `grow`, and calls each batch's result on this thread in order. With one
// job and no `poll`, no thread is started: each batch is grown and its result called in turn. The
// stands are taken from `stands` as the batches reach them, and no thread runs more than a few
// batches ahead of the results taken, so that memory stays flat however many stands there are. A
// batch holds up to 16 runs and about a thousand rows, or one run where the regimes' longest run
// has more (mostRowsOf), so that what the batches ahead hold is bounded whatever the runs' length:
// at most 4 × jobs batches of at most max(1,024, the longest run's) rows.
// `poll`, when given, is called on this thread about every tenth of a second while the runs grow
// (an interpreter's check for an interrupt, say). An exception from `grow`, from `stands`, from a
// result or from `poll` abandons the runs and is raised here once every thread has stopped.
void runInOrder(const StandSource& stands, std::span<const Regime> regimes, unsigned jobs,
                const std::function<BatchResult(RunBatch)>& grow,
                const std::function<void()>& poll = {});

}  // namespace radiata
