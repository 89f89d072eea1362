#include "batch/yield_run.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "batch/plot.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/grow_stand.h"

namespace radiata {

namespace {

// The text that a batch's runs in turn add to each output, and their summaries, with the batch.
struct RunText {
  RunBatch batch;
  std::string yield;
  std::string summary;
  std::vector<std::vector<PlotPoint>> plotPoints;  // each run's, when plotted
  std::vector<Summary> results;
};

// Grows the stand under the regime and adds the run's rows, summary and plot points to the batch's
// text.
void growInto(RunText& text, const CoefficientSet& c, const StandEntry& stand, const Regime& regime,
              const RunSinks& sinks) {
  const bool plotted = sinks.plot != nullptr;
  const std::string key = yieldKey(stand.id, regime.name);
  std::vector<PlotPoint> points;
  const Summary result = growStand(c, stand, regime, [&](const YieldRow& row) {
    appendYieldLine(text.yield, key, row);
    if (plotted) points.push_back(plotPointOf(row));
  });
  if (sinks.summary) appendSummaryRow(text.summary, stand.id, regime.name, result);
  if (plotted) text.plotPoints.push_back(std::move(points));
  text.results.push_back(result);
}

// Output gathered before it goes to its stream, so that the stream is written in large blocks
// rather than once a run; a batch's text that is a block by itself goes out as it is, with no copy.
constexpr std::size_t blockSize = 1 << 20;
constexpr std::size_t wholeBlockSize = 1 << 16;

class BlockWriter {
 public:
  explicit BlockWriter(std::ostream* stream) : stream_(stream) {}
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void write(const std::string& text) {
    if (!stream_) return;
    if (text.size() >= wholeBlockSize) {
      flush();
      put(text);
      return;
    }
    pending_ += text;
    if (pending_.size() >= blockSize) flush();
  }
  void flush() {
    if (!stream_ || pending_.empty()) return;
    put(pending_);
    pending_.clear();
  }

 private:
  void put(const std::string& text) {
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  std::ostream* stream_;
  std::string pending_;
};

}  // namespace

std::size_t runYieldTable(const CoefficientSet& c, const StandSource& stands,
                          std::span<const Regime> regimes, unsigned jobs, const RunSinks& sinks,
                          const std::function<void(const WrittenRun&)>& written) {
  sinks.yield << yieldHeader();
  if (sinks.summary) *sinks.summary << summaryHeader();

  const std::size_t total = stands.count * regimes.size();
  const auto regimeOf = [&](std::size_t run) -> const Regime& {
    return regimes[run % regimes.size()];
  };
  BlockWriter yield(&sinks.yield), summary(sinks.summary);
  std::size_t stopped = 0;
  const auto write = [&](const RunText& text) {
    yield.write(text.yield);
    summary.write(text.summary);
    for (std::size_t i = 0; i < text.results.size(); ++i) {
      const std::size_t run = text.batch.firstRun + i;
      // The plot takes the runs here, in their order, one at a time.
      if (sinks.plot) {
        sinks.plot->addRun(standOfRun(text.batch, run, regimes.size()).id, run % regimes.size(),
                           text.plotPoints[i]);
      }
      if (!text.results[i].ok) ++stopped;
      if (written) {
        written({run + 1, total, standOfRun(text.batch, run, regimes.size()), regimeOf(run),
                 text.results[i]});
      }
    }
  };
  // The batch's text, in run order, and what writes it.
  const auto grow = [&](RunBatch batch) -> BatchResult {
    auto text = std::make_shared<RunText>();
    // About a hundred bytes a row, for some fifty rows a run.
    text->yield.reserve(batch.runCount * 8192);
    for (std::size_t run = batch.firstRun; run < batch.firstRun + batch.runCount; ++run) {
      growInto(*text, c, standOfRun(batch, run, regimes.size()), regimes[run % regimes.size()],
               sinks);
    }
    text->batch = std::move(batch);
    return [text, &write] { write(*text); };
  };
  runInOrder(stands, regimes, jobs, grow);
  return stopped;
}

}  // namespace radiata
