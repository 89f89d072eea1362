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
  std::string plotData;
  std::vector<Summary> results;
};

// What one run of a group writes, until the group's runs are put in order.
struct RunOutput {
  std::string yield;
  std::string plotData;
};

// Grows the stand under the regimes, its runs in turn, and adds their text and summaries in the
// order of the regimes. The first run's rows go straight into the batch's text, the others' wait.
void growInto(RunText& text, std::vector<RunOutput>& waiting, const CoefficientSet& c,
              const StandEntry& stand, std::span<const Regime> regimes, const RunSinks& sinks) {
  const bool plotted = sinks.plotData != nullptr;
  waiting.resize(std::max(waiting.size(), regimes.size()));
  std::vector<std::string> keys;
  keys.reserve(regimes.size());
  for (std::size_t r = 0; r < regimes.size(); ++r) {
    keys.push_back(yieldKey(stand.id, regimes[r].name));
    waiting[r].yield.clear();
    waiting[r].plotData.clear();
    if (plotted) appendPlotTitle(waiting[r].plotData, stand.id, regimes[r].name);
  }
  const std::vector<Summary> results =
      growStandUnderRegimes(c, stand, regimes, [&](std::size_t r, const YieldRow& row) {
        std::string& yield = r == 0 ? text.yield : waiting[r].yield;
        appendYieldLine(yield, keys[r], row);
        if (plotted) appendPlotPoint(waiting[r].plotData, row);
      });
  for (std::size_t r = 0; r < regimes.size(); ++r) {
    const Summary& result = results[r];
    if (r > 0) text.yield += waiting[r].yield;
    if (sinks.summary) appendSummaryRow(text.summary, stand.id, regimes[r].name, result);
    // A block with no points would only leave a blank legend entry.
    if (plotted && result.anyRow) {
      text.plotData += waiting[r].plotData;
      endPlotBlock(text.plotData);
    }
    text.results.push_back(result);
  }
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
  BlockWriter yield(&sinks.yield), summary(sinks.summary), plotData(sinks.plotData);
  std::size_t stopped = 0;
  const auto write = [&](const RunText& text) {
    yield.write(text.yield);
    summary.write(text.summary);
    plotData.write(text.plotData);
    for (std::size_t i = 0; i < text.results.size(); ++i) {
      const std::size_t run = text.batch.firstRun + i;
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
    // The runs of each stand in the batch together, the regimes they take in turn.
    std::vector<RunOutput> waiting;
    const std::size_t endRun = batch.firstRun + batch.runCount;
    for (std::size_t run = batch.firstRun; run < endRun;) {
      const std::size_t endOfStand = std::min(endRun, (run / regimes.size() + 1) * regimes.size());
      growInto(*text, waiting, c, standOfRun(batch, run, regimes.size()),
               regimes.subspan(run % regimes.size(), endOfStand - run), sinks);
      run = endOfStand;
    }
    text->batch = std::move(batch);
    return [text, &write] { write(*text); };
  };
  runInOrder(stands, regimes.size(), jobs, grow);
  return stopped;
}

}  // namespace radiata
