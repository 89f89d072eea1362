#include "yield_run.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "grow_stand.h"
#include "plot.h"
#include "yield_csv.h"

namespace radiata {

namespace {

// The text that some runs in turn add to each output, and their summaries.
struct RunText {
  std::string yield;
  std::string summary;
  std::string plotData;
  std::vector<Summary> results;
};

// Grows the stand under the regime and adds its text and summary.
void growInto(RunText& text, const CoefficientSet& c, const StandEntry& stand, const Regime& regime,
              const RunSinks& sinks) {
  const std::string key = yieldKey(stand.id, regime.name);
  const bool plotted = sinks.plotData != nullptr;
  const std::size_t plotStart = text.plotData.size();
  if (plotted) appendPlotTitle(text.plotData, stand.id, regime.name);
  const Summary result = growStand(c, stand, regime, [&](const YieldRow& row) {
    text.yield += key;
    appendYieldFigures(text.yield, row);
    if (plotted) appendPlotPoint(text.plotData, row);
  });
  if (sinks.summary) appendSummaryRow(text.summary, stand.id, regime.name, result);
  if (plotted) {
    if (result.anyRow) {
      endPlotBlock(text.plotData);
    } else {
      // A block with no points would only leave a blank legend entry.
      text.plotData.resize(plotStart);
    }
  }
  text.results.push_back(result);
}

// The runs between the writer and the threads: each thread claims the next run, and the writer
// takes the runs' texts back in order. A run is claimed only while it lies within `width` runs of
// the writer, so its slot is free.
class RunWindow {
 public:
  RunWindow(std::size_t total, std::size_t width) : total_(total), slots_(width) {}

  // The next run for a thread; none when every run is claimed or the run is abandoned.
  std::optional<std::size_t> claim() {
    std::unique_lock lock(mutex_);
    threadTurn_.wait(lock, [&] { return stopped_ || next_ == total_ || next_ < taken_ + width(); });
    if (stopped_ || next_ == total_) return std::nullopt;
    return next_++;
  }

  void finish(std::size_t run, RunText text) {
    std::lock_guard lock(mutex_);
    slots_[run % width()] = std::move(text);
    writerTurn_.notify_one();
  }

  void fail(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
    stopped_ = true;
    writerTurn_.notify_one();
    threadTurn_.notify_all();
  }

  // The text of `run`, the next in order, once it is done; raises a thread's failure.
  RunText take(std::size_t run) {
    std::unique_lock lock(mutex_);
    std::optional<RunText>& slot = slots_[run % width()];
    writerTurn_.wait(lock, [&] { return failure_ || slot.has_value(); });
    if (failure_) std::rethrow_exception(failure_);
    RunText text = std::move(*slot);
    slot.reset();
    taken_ = run + 1;
    threadTurn_.notify_all();
    return text;
  }

  // Lets every thread finish: no more runs are handed out.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    threadTurn_.notify_all();
  }

 private:
  std::size_t width() const { return slots_.size(); }

  std::mutex mutex_;
  std::condition_variable threadTurn_;
  std::condition_variable writerTurn_;
  const std::size_t total_;
  std::vector<std::optional<RunText>> slots_;
  std::size_t next_ = 0;   // the next run to claim
  std::size_t taken_ = 0;  // runs the writer has taken
  bool stopped_ = false;
  std::exception_ptr failure_;
};

// The threads of a run, stopped and joined however the writer ends.
class RunThreads {
 public:
  explicit RunThreads(RunWindow& window) : window_(window) {}
  ~RunThreads() {
    window_.stop();
    for (std::thread& thread : threads_) thread.join();
  }
  RunThreads(const RunThreads&) = delete;
  RunThreads& operator=(const RunThreads&) = delete;

  template <typename Task>
  void start(Task task) {
    threads_.emplace_back(std::move(task));
  }

 private:
  RunWindow& window_;
  std::vector<std::thread> threads_;
};

// Runs are handed to the threads in batches of this many consecutive runs, so that handing them
// over costs little beside growing them.
constexpr std::size_t runsPerBatch = 16;
// How many batches each thread may be ahead of the writer.
constexpr std::size_t batchesAheadPerThread = 4;

// Output gathered before it goes to its stream, so that the stream is written in large blocks
// rather than once a run.
constexpr std::size_t blockSize = 1 << 20;

class BlockWriter {
 public:
  explicit BlockWriter(std::ostream* stream) : stream_(stream) {}
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  void write(const std::string& text) {
    if (!stream_) return;
    pending_ += text;
    if (pending_.size() >= blockSize) flush();
  }
  void flush() {
    if (!stream_ || pending_.empty()) return;
    stream_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
  }

 private:
  std::ostream* stream_;
  std::string pending_;
};

}  // namespace

std::size_t runYieldTable(const CoefficientSet& c, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes, unsigned jobs, const RunSinks& sinks,
                          const std::function<void(const WrittenRun&)>& written) {
  sinks.yield << yieldHeader();
  if (sinks.summary) *sinks.summary << summaryHeader();

  const std::size_t total = stands.size() * regimes.size();
  const auto standOf = [&](std::size_t run) -> const StandEntry& {
    return stands[run / regimes.size()];
  };
  const auto regimeOf = [&](std::size_t run) -> const Regime& {
    return regimes[run % regimes.size()];
  };
  BlockWriter yield(&sinks.yield), summary(sinks.summary), plotData(sinks.plotData);
  std::size_t stopped = 0;
  // The batch of runs from `first` on: its text, in run order.
  const auto grow = [&](std::size_t first) {
    RunText text;
    // About a hundred bytes a row, for some fifty rows a run.
    text.yield.reserve(runsPerBatch * 8192);
    for (std::size_t run = first; run < std::min(first + runsPerBatch, total); ++run) {
      growInto(text, c, standOf(run), regimeOf(run), sinks);
    }
    return text;
  };
  const auto write = [&](std::size_t first, const RunText& text) {
    yield.write(text.yield);
    summary.write(text.summary);
    plotData.write(text.plotData);
    for (std::size_t i = 0; i < text.results.size(); ++i) {
      const std::size_t run = first + i;
      if (!text.results[i].ok) ++stopped;
      if (written) written({run + 1, total, standOf(run), regimeOf(run), text.results[i]});
    }
  };

  const std::size_t batches = (total + runsPerBatch - 1) / runsPerBatch;
  const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1u), batches);
  if (threadCount <= 1) {
    // One job: every batch in turn, with no thread to hand it to.
    for (std::size_t b = 0; b < batches; ++b) write(b * runsPerBatch, grow(b * runsPerBatch));
    return stopped;
  }
  RunWindow window(batches, threadCount * batchesAheadPerThread);
  RunThreads threads(window);
  for (std::size_t t = 0; t < threadCount; ++t) {
    threads.start([&] {
      try {
        while (const std::optional<std::size_t> b = window.claim()) {
          window.finish(*b, grow(*b * runsPerBatch));
        }
      } catch (...) {
        window.fail(std::current_exception());
      }
    });
  }
  for (std::size_t b = 0; b < batches; ++b) write(b * runsPerBatch, window.take(b));
  return stopped;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand \"" + stand.id + "\", regime \"" + regime.name + "\": " + summary.status;
}

}  // namespace radiata
