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

// Runs are handed to the threads in batches of this many consecutive runs, so that handing them
// over costs little beside growing them.
constexpr std::size_t runsPerBatch = 16;
// How many batches each thread may be ahead of the writer.
constexpr std::size_t batchesAheadPerThread = 4;

// Some consecutive runs, with copies of their stands.
struct Batch {
  std::size_t firstRun = 0;
  std::size_t runCount = 0;
  std::size_t firstStand = 0;      // the stand of the first run
  std::vector<StandEntry> stands;  // the stands of its runs, in order
};

// Makes the batches in order, taking each stand from the source once: a stand whose runs fall in
// two batches is copied into both.
class BatchFeed {
 public:
  BatchFeed(const StandSource& stands, std::size_t regimeCount)
      : source_(stands), regimeCount_(regimeCount), runCount_(stands.count * regimeCount) {}

  std::size_t batchCount() const { return (runCount_ + runsPerBatch - 1) / runsPerBatch; }

  // Batch `b`, the one after the last made.
  Batch batch(std::size_t b) {
    Batch batch;
    batch.firstRun = b * runsPerBatch;
    batch.runCount = std::min(runsPerBatch, runCount_ - batch.firstRun);
    batch.firstStand = batch.firstRun / regimeCount_;
    const std::size_t endStand = (batch.firstRun + batch.runCount - 1) / regimeCount_ + 1;
    for (std::size_t stand = batch.firstStand; stand < endStand; ++stand) {
      if (stand == standsTaken_) {
        last_ = source_.next();
        ++standsTaken_;
      }
      batch.stands.push_back(last_);
    }
    return batch;
  }

 private:
  const StandSource& source_;
  const std::size_t regimeCount_;
  const std::size_t runCount_;
  std::size_t standsTaken_ = 0;
  StandEntry last_;  // the last stand taken
};

// The text that a batch's runs in turn add to each output, and their summaries, with the batch.
struct RunText {
  Batch batch;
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

// The batches between the writer and the threads: each thread claims the next batch, its stands
// taken from the feed then, and the writer takes the batches' texts back in order. A batch is
// claimed only while it lies within `width` batches of the writer, so its slot is free and no more
// than `width` batches of stands are held.
class RunWindow {
 public:
  RunWindow(BatchFeed& feed, std::size_t width)
      : feed_(feed), total_(feed.batchCount()), slots_(width) {}

  // The next batch for a thread; none when every batch is claimed or the run is abandoned.
  std::optional<Batch> claim() {
    std::unique_lock lock(mutex_);
    threadTurn_.wait(lock, [&] { return stopped_ || next_ == total_ || next_ < taken_ + width(); });
    if (stopped_ || next_ == total_) return std::nullopt;
    Batch batch = feed_.batch(next_);
    ++next_;
    return batch;
  }

  void finish(RunText text) {
    std::lock_guard lock(mutex_);
    const std::size_t b = text.batch.firstRun / runsPerBatch;
    slots_[b % width()] = std::move(text);
    writerTurn_.notify_one();
  }

  void fail(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
    stopped_ = true;
    writerTurn_.notify_one();
    threadTurn_.notify_all();
  }

  // The text of batch `b`, the next in order, once it is done; raises a thread's failure.
  RunText take(std::size_t b) {
    std::unique_lock lock(mutex_);
    std::optional<RunText>& slot = slots_[b % width()];
    writerTurn_.wait(lock, [&] { return failure_ || slot.has_value(); });
    if (failure_) std::rethrow_exception(failure_);
    RunText text = std::move(*slot);
    slot.reset();
    taken_ = b + 1;
    threadTurn_.notify_all();
    return text;
  }

  // Lets every thread finish: no more batches are handed out.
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
  BatchFeed& feed_;
  const std::size_t total_;
  std::vector<std::optional<RunText>> slots_;
  std::size_t next_ = 0;   // the next batch to claim
  std::size_t taken_ = 0;  // batches the writer has taken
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

std::size_t runYieldTable(const CoefficientSet& c, const StandSource& stands,
                          std::span<const Regime> regimes, unsigned jobs, const RunSinks& sinks,
                          const std::function<void(const WrittenRun&)>& written) {
  sinks.yield << yieldHeader();
  if (sinks.summary) *sinks.summary << summaryHeader();

  const std::size_t total = stands.count * regimes.size();
  const auto regimeOf = [&](std::size_t run) -> const Regime& {
    return regimes[run % regimes.size()];
  };
  const auto standOf = [&](const Batch& batch, std::size_t run) -> const StandEntry& {
    return batch.stands[run / regimes.size() - batch.firstStand];
  };
  BlockWriter yield(&sinks.yield), summary(sinks.summary), plotData(sinks.plotData);
  std::size_t stopped = 0;
  // The batch's text, in run order.
  const auto grow = [&](Batch batch) {
    RunText text;
    // About a hundred bytes a row, for some fifty rows a run.
    text.yield.reserve(runsPerBatch * 8192);
    for (std::size_t run = batch.firstRun; run < batch.firstRun + batch.runCount; ++run) {
      growInto(text, c, standOf(batch, run), regimeOf(run), sinks);
    }
    text.batch = std::move(batch);
    return text;
  };
  const auto write = [&](const RunText& text) {
    yield.write(text.yield);
    summary.write(text.summary);
    plotData.write(text.plotData);
    for (std::size_t i = 0; i < text.results.size(); ++i) {
      const std::size_t run = text.batch.firstRun + i;
      if (!text.results[i].ok) ++stopped;
      if (written) {
        written({run + 1, total, standOf(text.batch, run), regimeOf(run), text.results[i]});
      }
    }
  };

  BatchFeed feed(stands, regimes.size());
  const std::size_t batches = feed.batchCount();
  const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1u), batches);
  if (threadCount <= 1) {
    // One job: every batch in turn, with no thread to hand it to.
    for (std::size_t b = 0; b < batches; ++b) write(grow(feed.batch(b)));
    return stopped;
  }
  RunWindow window(feed, threadCount * batchesAheadPerThread);
  RunThreads threads(window);
  for (std::size_t t = 0; t < threadCount; ++t) {
    threads.start([&] {
      try {
        while (std::optional<Batch> batch = window.claim()) window.finish(grow(std::move(*batch)));
      } catch (...) {
        window.fail(std::current_exception());
      }
    });
  }
  for (std::size_t b = 0; b < batches; ++b) write(window.take(b));
  return stopped;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand \"" + stand.id + "\", regime \"" + regime.name + "\": " + summary.status;
}

}  // namespace radiata
