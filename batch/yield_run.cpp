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

// The text one run adds to each output, and its summary.
struct RunText {
  std::string yield;
  std::string summary;
  std::string plotData;
  Summary result;
};

RunText growToText(const CoefficientSet& c, const StandEntry& stand, const Regime& regime,
                   const RunSinks& sinks) {
  RunText text;
  const bool plotted = sinks.plotData != nullptr;
  if (plotted) appendPlotTitle(text.plotData, stand.id, regime.name);
  text.result = growStand(c, stand, regime, [&](const YieldRow& row) {
    appendYieldRow(text.yield, stand.id, regime.name, row);
    if (plotted) appendPlotPoint(text.plotData, row);
  });
  if (sinks.summary) appendSummaryRow(text.summary, stand.id, regime.name, text.result);
  if (plotted) {
    if (text.result.anyRow) {
      endPlotBlock(text.plotData);
    } else {
      text.plotData.clear();  // a block with no points would only leave a blank legend entry
    }
  }
  return text;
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

// How many runs each thread may be ahead of the writer.
constexpr std::size_t runsAheadPerThread = 4;

}  // namespace

std::size_t runYieldTable(const CoefficientSet& c, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes, unsigned jobs, const RunSinks& sinks,
                          const std::function<void(const WrittenRun&)>& written) {
  sinks.yield << yieldHeader();
  if (sinks.summary) *sinks.summary << summaryHeader();

  const std::size_t total = stands.size() * regimes.size();
  const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1u), total);
  RunWindow window(total, std::max<std::size_t>(threadCount * runsAheadPerThread, 1));
  RunThreads threads(window);
  for (std::size_t t = 0; t < threadCount; ++t) {
    threads.start([&] {
      try {
        while (const std::optional<std::size_t> run = window.claim()) {
          const StandEntry& stand = stands[*run / regimes.size()];
          const Regime& regime = regimes[*run % regimes.size()];
          window.finish(*run, growToText(c, stand, regime, sinks));
        }
      } catch (...) {
        window.fail(std::current_exception());
      }
    });
  }

  std::size_t stopped = 0;
  for (std::size_t run = 0; run < total; ++run) {
    const RunText text = window.take(run);
    sinks.yield << text.yield;
    if (sinks.summary) *sinks.summary << text.summary;
    if (sinks.plotData) *sinks.plotData << text.plotData;
    if (!text.result.ok) ++stopped;
    if (written) {
      written({run + 1, total, stands[run / regimes.size()], regimes[run % regimes.size()],
               text.result});
    }
  }
  return stopped;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand \"" + stand.id + "\", regime \"" + regime.name + "\": " + summary.status;
}

}  // namespace radiata
