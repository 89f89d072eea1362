#include "years_ahead.h"

#include <immintrin.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace radiata {
namespace {

constexpr int mostHelpers = 4;
// How many times a helper with nothing to do looks for a block before it sleeps, with a pause
// between looks: well over half a millisecond, many times as long as the rows of a block take.
constexpr int looksBeforeSleeping = 20000;
constexpr std::size_t cacheLine = 64;

// Signals are the dialogue's own: a helper holds every one of them back, so that the kernel
// hands each to the dialogue's thread, whose handlers and mask decide what it does.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

// A block's own values stand in a cache line of their own, so that the years of one block, which
// a helper writes, never share one with the start of the next block, which this thread reads.
struct alignas(cacheLine) YearsAhead::Block {
  struct Entry {
    Year year;
    std::exception_ptr failure;  // of the state (then it has no values) or of its values
  };
  std::vector<Entry> entries;
  std::size_t count = 0;
  bool stateFailed = false;  // the last year's state failed: it has no values to work out
  std::atomic<bool> done = false;

  bool isDone() const { return done.load(std::memory_order_acquire); }
};

struct YearsAhead::Shared {
  Shared(const CoefficientSet& c, const ProjectionSetUp& setUp, Direction direction)
      : c(c), setUp(setUp), direction(direction) {}

  Block& blockNumber(std::size_t number) { return *ring[number % ring.size()]; }

  // Hands the next block filled to the helpers. A helper counts itself sleeping before it looks a
  // last time, and this looks at the count after posting, so that either the helper sees the
  // block or this sees it sleeping and wakes it.
  void post() {
    posted.fetch_add(1);
    if (sleeping.load() > 0) {
      { const std::lock_guard<std::mutex> lock(mutex); }
      workPosted.notify_one();
    }
  }

  // The number of the next posted block, claimed; false when every posted block is claimed.
  bool claim(std::size_t& number) {
    std::size_t next = claimed.load();
    while (next < posted.load()) {
      if (claimed.compare_exchange_weak(next, next + 1)) {
        number = next;
        return true;
      }
    }
    return false;
  }

  // The stand values and row measures of every year of a block.
  void workOut(Block& block) {
    const std::size_t withValues = block.stateFailed ? block.count - 1 : block.count;
    for (std::size_t i = 0; i < withValues; ++i) {
      Block::Entry& entry = block.entries[i];
      Stand& stand = entry.year.stand.stand;
      try {
        const StandValues values = valuesOfYear(c, entry.year.stand.state, direction);
        stand.basalArea = values.basalArea;
        stand.stocking = values.stocking;
        stand.topHeight = values.topHeight;
      } catch (...) {
        entry.failure = std::current_exception();
        continue;
      }
      entry.year.measures = rowMeasuresOf(stand);
    }
    block.done.store(true, std::memory_order_release);
    block.done.notify_one();
  }

  // A helper's part in the run: blocks claimed and worked out until the run stops.
  void help() {
    for (;;) {
      std::size_t number = 0;
      bool claimedOne = false;
      for (int look = 0; look < looksBeforeSleeping && !claimedOne && !stopping.load(); ++look) {
        claimedOne = claim(number);
        if (!claimedOne) _mm_pause();
      }
      if (stopping.load()) return;
      if (claimedOne) {
        workOut(blockNumber(number));
        continue;
      }
      // Woken, it looks again before it sleeps again: another helper may have taken the block.
      std::unique_lock<std::mutex> lock(mutex);
      sleeping.fetch_add(1);
      if (!stopping.load() && claimed.load() == posted.load()) workPosted.wait(lock);
      sleeping.fetch_sub(1);
    }
  }

  const CoefficientSet& c;
  const ProjectionSetUp& setUp;
  const Direction direction;
  std::vector<std::unique_ptr<Block>> ring;

  // Blocks handed out: posted by the chain, claimed by a helper or, when it is about to wait for
  // a block no helper has claimed, by the dialogue's thread itself. They stand in cache lines of
  // their own, apart from what that thread changes every year, which a helper looking for work
  // would otherwise keep taking from it.
  alignas(cacheLine) std::atomic<std::size_t> posted = 0;
  std::atomic<std::size_t> claimed = 0;
  std::atomic<bool> stopping = false;
  std::atomic<int> sleeping = 0;
  alignas(cacheLine) std::mutex mutex;
  std::condition_variable workPosted;
};

// The helper threads of the program: made when the first long run asks for them, with every
// signal held back, and kept for as long as the program runs, each waiting between runs. A run
// lets some of them help it until it ends; they are never joined, so that nothing the program does
// at its end waits for them.
class YearsAhead::Helpers {
 public:
  // The helpers of this program, or none on a machine that gives none.
  static Helpers* ofThisProgram() {
    static Helpers* const helpers = [] {
      const int count = planForThisMachine().helpers;
      return count > 0 ? new Helpers(count) : nullptr;  // kept to the end, never destroyed
    }();
    return helpers;
  }

  // Lets up to `most` helpers help `run`; false when another run has them.
  bool join(Shared& run, int most) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (run_ != nullptr) return false;
      run_ = &run;
      allowed_ = most;
      ++generation_;
    }
    changed_.notify_all();
    return true;
  }

  // Stops the run and waits until no helper works on it any more: each leaves once the block it
  // is working on is done, which is soon, so this looks a while before it sleeps.
  void leave(Shared& run) {
    {
      const std::lock_guard<std::mutex> lock(run.mutex);
      run.stopping.store(true);
    }
    run.workPosted.notify_all();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      run_ = nullptr;
    }
    for (int look = 0; look < looksBeforeSleeping && inRun_.load() > 0; ++look) _mm_pause();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return inRun_.load() == 0; });
  }

 private:
  explicit Helpers(int count) {
    // Threads made here start with the mask in force here.
    const SignalsHeldBack heldBack;
    try {
      for (int i = 0; i < count; ++i) std::thread([this] { waitForRuns(); }).detach();
    } catch (const std::system_error&) {
      // A machine that gives fewer threads leaves the work to those it gave, or to the runs.
    }
  }

  void waitForRuns() {
    std::uint64_t seen = 0;
    for (;;) {
      Shared* run = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
          return run_ != nullptr && generation_ != seen && inRun_.load() < allowed_;
        });
        seen = generation_;
        inRun_.fetch_add(1);
        run = run_;
      }
      run->help();
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        inRun_.fetch_sub(1);
      }
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Shared* run_ = nullptr;  // the run being helped
  int allowed_ = 0;        // how many helpers it may have
  std::uint64_t generation_ = 0;
  std::atomic<int> inRun_ = 0;  // helpers working on a run
};

YearsAhead::Plan YearsAhead::planForThisMachine() {
  // The processors this program may run on, which `taskset` or a container can make fewer than
  // the machine has.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                             ? CPU_COUNT(&allowed)
                             : static_cast<int>(std::thread::hardware_concurrency());
  // A single helper and the dialogue's thread, each waiting on the other in turn, are no faster
  // than the dialogue's thread alone.
  const int helpers = processors >= 3 ? std::min(processors - 1, mostHelpers) : 0;
  return Plan{helpers, 128, 2 * helpers + 1};
}

YearsAhead::YearsAhead(const CoefficientSet& c, const ProjectionSetUp& setUp,
                       const ProjectedStand& from, Direction direction, Single limit, Plan plan)
    : shared_(std::make_unique<Shared>(c, setUp, direction)), limit_(limit), chainEnd_(from) {
  const auto blocks = static_cast<std::size_t>(std::max(plan.blocksAhead, 1));
  const auto blockYears = static_cast<std::size_t>(std::max(plan.blockYears, 1));
  for (std::size_t i = 0; i < blocks; ++i) {
    shared_->ring.push_back(std::make_unique<Block>());
    shared_->ring.back()->entries.resize(blockYears);
  }
  // The first blocks are filled before a helper joins: they wait for them as posted work, but the
  // first, which this thread works out while they come. The blocks ahead are two to begin with,
  // twice as many each time a block is used up, to the size of the ring, so that a run ended
  // early (by a break, say) has not worked out many years for nothing.
  ahead_ = std::min<std::size_t>(2, blocks);
  while (filled_ < ahead_ && !chainOver_) {
    fillFromChain(shared_->blockNumber(filled_));
    shared_->posted.fetch_add(1);
  }
  shared_->claimed.store(1);
  if (plan.helpers > 0) {
    Helpers* helpers = Helpers::ofThisProgram();
    if (helpers != nullptr && helpers->join(*shared_, plan.helpers)) helpers_ = helpers;
  }
  shared_->workOut(shared_->blockNumber(0));
}

YearsAhead::~YearsAhead() {
  if (helpers_ != nullptr) helpers_->leave(*shared_);
}

bool YearsAhead::within(Single age) const {
  return shared_->direction == Direction::forward ? age <= limit_ : age >= limit_;
}

void YearsAhead::fillFromChain(Block& block) {
  block.count = 0;
  block.stateFailed = false;
  block.done.store(false, std::memory_order_relaxed);
  const Direction direction = shared_->direction;
  const int step = direction == Direction::forward ? 1 : -1;
  TransformedState state = chainEnd_.state;
  Single age = chainEnd_.stand.age;
  while (block.count < block.entries.size()) {
    const Single nextAge = store(age + step);
    if (!within(nextAge)) {
      chainOver_ = true;
      break;
    }
    Block::Entry& entry = block.entries[block.count++];
    entry.failure = nullptr;
    try {
      state = stepState(shared_->setUp, state, direction);
    } catch (...) {
      entry.failure = std::current_exception();
      block.stateFailed = true;
      chainOver_ = true;
      break;
    }
    age = nextAge;
    entry.year.stand.state = state;
    entry.year.stand.stand.siteIndex = chainEnd_.stand.siteIndex;
    entry.year.stand.stand.age = age;
  }
  chainEnd_.state = state;
  chainEnd_.stand.age = age;
  ++filled_;
}

const YearsAhead::Year& YearsAhead::next() {
  if (blockUsedUp_) {
    // The block used up at the last year taken is free, and the chain goes on into the free
    // blocks; only now, as that year was handed out from it.
    blockUsedUp_ = false;
    ahead_ = std::min(2 * ahead_, shared_->ring.size());
    while (filled_ - taken_ < ahead_ && !chainOver_) {
      fillFromChain(shared_->blockNumber(filled_));
      shared_->post();
    }
  }
  Block& block = shared_->blockNumber(taken_);
  if (yearInBlock_ == 0) {
    // Until the block is done, this thread works out the blocks no helper has claimed yet, first
    // of them the block itself if it is one; then it waits, looking a while before it sleeps, as a
    // helper is nearly always done within a few looks.
    std::size_t number = 0;
    while (!block.isDone() && shared_->claim(number)) {
      shared_->workOut(shared_->blockNumber(number));
    }
    for (int look = 0; look < looksBeforeSleeping && !block.isDone(); ++look) _mm_pause();
    while (!block.isDone()) block.done.wait(false);
  }
  const Block::Entry& entry = block.entries[yearInBlock_++];
  if (yearInBlock_ == block.count) {
    yearInBlock_ = 0;
    ++taken_;
    blockUsedUp_ = true;
  }
  if (entry.failure != nullptr) std::rethrow_exception(entry.failure);
  return entry.year;
}

}  // namespace radiata
