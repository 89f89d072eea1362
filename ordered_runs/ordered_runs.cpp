#include "ordered_runs/ordered_runs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace radiata {

namespace {

// Runs are handed to the threads in batches of consecutive runs, so that handing them over costs
// little beside growing them: this many runs, or fewer where the runs are long, so that a batch
// holds about rowsPerBatch rows (and at least one run).
constexpr std::size_t mostRunsPerBatch = 16;
constexpr std::size_t rowsPerBatch = 1024;

std::size_t runsPerBatchFor(std::span<const Regime> regimes) {
  std::size_t mostRows = 1;
  for (const Regime& regime : regimes) mostRows = std::max(mostRows, mostRowsOf(regime));
  return std::clamp<std::size_t>(rowsPerBatch / mostRows, 1, mostRunsPerBatch);
}
// How many batches each thread may be ahead of the results taken.
constexpr std::size_t batchesAheadPerThread = 4;
// How often the caller's poll is called while the runs grow.
constexpr std::chrono::milliseconds pollInterval{100};

// Makes the batches in order, taking each stand from the source once: a stand whose runs fall in
// two batches is copied into both.
class BatchFeed {
 public:
  BatchFeed(const StandSource& stands, std::size_t regimeCount, std::size_t runsPerBatch)
      : source_(stands),
        regimeCount_(regimeCount),
        runCount_(stands.count * regimeCount),
        runsPerBatch_(runsPerBatch) {}

  std::size_t batchCount() const { return (runCount_ + runsPerBatch_ - 1) / runsPerBatch_; }
  std::size_t batchOfRun(std::size_t run) const { return run / runsPerBatch_; }

  // Batch `b`, the one after the last made.
  RunBatch batch(std::size_t b) {
    RunBatch batch;
    batch.firstRun = b * runsPerBatch_;
    batch.runCount = std::min(runsPerBatch_, runCount_ - batch.firstRun);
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
  const std::size_t runsPerBatch_;
  std::size_t standsTaken_ = 0;
  StandEntry last_;  // the last stand taken
};

// The batches between the caller and the threads: each thread claims the next batch, its stands
// taken from the feed then, and the caller takes the batches' results back in order. A batch is
// claimed only while it lies within `width` batches of the last taken, so its slot is free and no
// more than `width` batches of stands are held.
class RunWindow {
 public:
  RunWindow(BatchFeed& feed, std::size_t width)
      : feed_(feed), total_(feed.batchCount()), slots_(width) {}

  // The next batch for a thread; none when every batch is claimed or the run is abandoned.
  std::optional<RunBatch> claim() {
    std::unique_lock lock(mutex_);
    threadTurn_.wait(lock, [&] { return stopped_ || next_ == total_ || next_ < taken_ + width(); });
    if (stopped_ || next_ == total_) return std::nullopt;
    RunBatch batch = feed_.batch(next_);
    batch.abandoned = &abandoned_;
    ++next_;
    return batch;
  }

  void finish(std::size_t b, BatchResult result) {
    std::lock_guard lock(mutex_);
    slots_[b % width()] = std::move(result);
    callerTurn_.notify_one();
  }

  void fail(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
    stopped_ = true;
    abandoned_ = true;
    callerTurn_.notify_one();
    threadTurn_.notify_all();
  }

  // The result of batch `b`, the next in order, once it is grown; raises a thread's failure. While
  // it waits, and between results, `poll` (when given) is called every pollInterval, unlocked.
  BatchResult take(std::size_t b, const std::function<void()>& poll) {
    std::unique_lock lock(mutex_);
    std::optional<BatchResult>& slot = slots_[b % width()];
    const auto ready = [&] { return failure_ || slot.has_value(); };
    if (poll) {
      while (std::chrono::steady_clock::now() >= nextPoll_ ||
             !callerTurn_.wait_until(lock, nextPoll_, ready)) {
        lock.unlock();
        poll();
        nextPoll_ = std::chrono::steady_clock::now() + pollInterval;
        lock.lock();
      }
    } else {
      callerTurn_.wait(lock, ready);
    }
    if (failure_) std::rethrow_exception(failure_);
    BatchResult result = std::move(*slot);
    slot.reset();
    taken_ = b + 1;
    threadTurn_.notify_all();
    return result;
  }

  // Lets every thread finish: no more batches are handed out, and those growing are abandoned.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    abandoned_ = true;
    threadTurn_.notify_all();
  }

 private:
  std::size_t width() const { return slots_.size(); }

  std::mutex mutex_;
  std::condition_variable threadTurn_;
  std::condition_variable callerTurn_;
  BatchFeed& feed_;
  const std::size_t total_;
  std::vector<std::optional<BatchResult>> slots_;
  std::size_t next_ = 0;   // the next batch to claim
  std::size_t taken_ = 0;  // batches whose results the caller has taken
  bool stopped_ = false;
  std::atomic<bool> abandoned_ = false;
  std::chrono::steady_clock::time_point nextPoll_ = std::chrono::steady_clock::now() + pollInterval;
  std::exception_ptr failure_;
};

// The threads of a run, stopped and joined however the caller's side ends.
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

}  // namespace

void runInOrder(const StandSource& stands, std::span<const Regime> regimes, unsigned jobs,
                const std::function<BatchResult(RunBatch)>& grow,
                const std::function<void()>& poll) {
  if (regimes.empty()) return;
  BatchFeed feed(stands, regimes.size(), runsPerBatchFor(regimes));
  const std::size_t batches = feed.batchCount();
  const std::size_t threadCount = std::min<std::size_t>(std::max(jobs, 1u), batches);
  if (threadCount == 0) return;
  if (threadCount == 1 && !poll) {
    // One job: every batch in turn, with no thread to hand it to.
    for (std::size_t b = 0; b < batches; ++b) grow(feed.batch(b))();
    return;
  }
  RunWindow window(feed, threadCount * batchesAheadPerThread);
  RunThreads threads(window);
  for (std::size_t t = 0; t < threadCount; ++t) {
    threads.start([&] {
      try {
        while (std::optional<RunBatch> batch = window.claim()) {
          const std::size_t b = feed.batchOfRun(batch->firstRun);
          window.finish(b, grow(std::move(*batch)));
        }
      } catch (...) {
        window.fail(std::current_exception());
      }
    });
  }
  for (std::size_t b = 0; b < batches; ++b) window.take(b, poll)();
}

}  // namespace radiata
