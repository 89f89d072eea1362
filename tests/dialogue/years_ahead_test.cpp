// The years of a long run worked out ahead on helper threads: bit for bit and failure for failure
// the years that stepYear gives one after another, whatever the number of helpers, the size of
// a block and the blocks ahead; a run can be left at any year; and no helper takes a signal.
#include "years_ahead.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "model_failure.h"

namespace radiata {
namespace {

// What a year of a run shows: its stand and state and its row's measures, bit for bit, or the
// failure of the year or of a measure, with its error number and step.
struct Outcome {
  std::array<std::uint32_t, 10> bits{};
  int errorNumber = 0;
  int step = -1;
  bool operator==(const Outcome&) const = default;
};

std::uint32_t bitsOf(Single value) {
  const float v = value.value();
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

Outcome outcomeOf(const ModelFailure& failure) {
  return Outcome{{}, failure.errorNumber(), static_cast<int>(failure.step())};
}

// The failure a measure holds, as an outcome.
Outcome failureOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ModelFailure& raised) {
    return outcomeOf(raised);
  }
}

Outcome outcomeOf(const ProjectedStand& year, const RowMeasures& measures) {
  if (measures.volumeFailure != nullptr) {
    return failureOf(measures.volumeFailure);
  }
  if (measures.meanDbhFailure != nullptr) {
    return failureOf(measures.meanDbhFailure);
  }
  const Stand& s = year.stand;
  const TransformedState& x = year.state;
  return Outcome{{bitsOf(s.siteIndex), bitsOf(s.age), bitsOf(s.topHeight), bitsOf(s.stocking),
                  bitsOf(s.basalArea), bitsOf(x.x1), bitsOf(x.x2), bitsOf(x.x3),
                  bitsOf(measures.volume), bitsOf(measures.meanDbh)}};
}

struct YearRun {
  const char* name;
  Stand stand;
  Direction direction;
  int limit;
  // Hand-made changes to the coefficients the years use, and to the transition.
  void (*changeCoefficients)(CoefficientSet&);
  void (*changeSetUp)(ProjectionSetUp&);
};

void unchangedCoefficients(CoefficientSet&) {}
void unchangedSetUp(ProjectionSetUp&) {}

const Stand site29{29.f, 40.f, 35.f, 800.f, 40.f};

const YearRun runs[] = {
    // 2,495 years with no failure.
    {"forward from age 5", Stand{30.f, 5.f, 6.177128f, 800.f, 5.f}, Direction::forward, 2500,
     unchangedCoefficients, unchangedSetUp},
    // Fails with 5 in the basal area of the 17th year back.
    {"back past the start of height growth", site29, Direction::backward, -32768,
     unchangedCoefficients, unchangedSetUp},
    // The stocking runs down to 0, and the volume of the 15th year fails with 11.
    {"a volume that fails", site29, Direction::forward, 1000,
     [](CoefficientSet& c) { c.backExp[0] = 0.01f; },
     [](ProjectionSetUp& s) { s.stepFwd[0][0] = 100.f; }},
    // x2 grows a hundredfold a year while the values stay small: the state of the 19th year
    // overflows, in the chain itself.
    {"a state that overflows", site29, Direction::forward, 1000,
     [](CoefficientSet& c) {
       c.backExp[1] = 0.0001f;
       c.stockingExp = 1000.f;
     },
     [](ProjectionSetUp& s) {
       s.stepFwd[1][1] = 100.f;
       s.stepFwd[0][1] = 1000.f;
       s.stepFwd[1][0] = 0.f;
     }},
    // 300 years exactly: the last block of 3 years and of 100 years ends at the limit.
    {"a limit at a block's end", Stand{30.f, 5.f, 6.177128f, 800.f, 5.f}, Direction::forward, 305,
     unchangedCoefficients, unchangedSetUp},
};

struct Start {
  CoefficientSet c;
  ProjectionSetUp setUp;
  ProjectedStand from;
};

Start startOf(const YearRun& run) {
  const CoefficientSet builtIn = loadCoefficients();
  const Projection projection = startProjection(builtIn, run.stand);
  Start start{builtIn, projection.setUp, projection.start};
  run.changeCoefficients(start.c);
  run.changeSetUp(start.setUp);
  return start;
}

bool within(const YearRun& run, Single age) {
  return run.direction == Direction::forward ? age <= Single(static_cast<float>(run.limit))
                                             : age >= Single(static_cast<float>(run.limit));
}

Single nextAge(const YearRun& run, const ProjectedStand& year) {
  return store(year.stand.age + (run.direction == Direction::forward ? 1 : -1));
}

std::vector<Outcome> yearByYear(const YearRun& run) {
  const Start start = startOf(run);
  std::vector<Outcome> outcomes;
  ProjectedStand year = start.from;
  while (within(run, nextAge(run, year))) {
    try {
      year = stepYear(start.c, start.setUp, year, run.direction);
    } catch (const ModelFailure& failure) {
      outcomes.push_back(outcomeOf(failure));
      break;
    }
    outcomes.push_back(outcomeOf(year, rowMeasuresOf(year.stand)));
    // A row that fails ends the run.
    if (outcomes.back().errorNumber != 0) break;
  }
  return outcomes;
}

std::vector<Outcome> workedOutAhead(const YearRun& run, YearsAhead::Plan plan, int most = -1) {
  const Start start = startOf(run);
  YearsAhead years(start.c, start.setUp, start.from, run.direction,
                   Single(static_cast<float>(run.limit)), plan);
  std::vector<Outcome> outcomes;
  ProjectedStand year = start.from;
  while (within(run, nextAge(run, year)) && most-- != 0) {
    try {
      const YearsAhead::Year& next = years.next();
      year = next.stand;
      outcomes.push_back(outcomeOf(year, next.measures));
      if (outcomes.back().errorNumber != 0) break;
    } catch (const ModelFailure& failure) {
      outcomes.push_back(outcomeOf(failure));
      break;
    }
  }
  return outcomes;
}

TEST(YearsAhead, GivesTheYearsAndFailuresThatStepYearGives) {
  const YearsAhead::Plan plans[] = {{0, 1, 1},
                                    {1, 3, 2},
                                    {2, 7, 5},
                                    {4, 128, 9},
                                    {3, 1, 16},
                                    {4, 100, 3},
                                    YearsAhead::planForThisMachine()};
  for (const YearRun& run : runs) {
    const std::vector<Outcome> expected = yearByYear(run);
    for (const YearsAhead::Plan& plan : plans) {
      EXPECT_EQ(workedOutAhead(run, plan), expected)
          << run.name << ", " << plan.helpers << " helpers, blocks of " << plan.blockYears
          << " years, " << plan.blocksAhead << " ahead";
    }
  }
}

TEST(YearsAhead, TheRunsFailWhereTheyAreMeantTo) {
  const struct {
    std::size_t years;
    int errorNumber;
    ModelStep step;
  } ends[] = {{2495, 0, ModelStep::volume},
              {17, 5, ModelStep::backwardBasalAreaAndStocking},
              {15, 11, ModelStep::volume},
              {19, 6, ModelStep::forwardTransition},
              {300, 0, ModelStep::volume}};
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    const std::vector<Outcome> outcomes = yearByYear(runs[i]);
    ASSERT_EQ(outcomes.size(), ends[i].years) << runs[i].name;
    if (ends[i].errorNumber == 0) {
      EXPECT_EQ(outcomes.back().errorNumber, 0) << runs[i].name;
    } else {
      EXPECT_EQ(outcomes.back().errorNumber, ends[i].errorNumber) << runs[i].name;
      EXPECT_EQ(outcomes.back().step, static_cast<int>(ends[i].step)) << runs[i].name;
    }
  }
}

TEST(YearsAhead, ARunCanBeLeftAtAnyYear) {
  const YearRun& run = runs[0];
  const std::vector<Outcome> expected = yearByYear(run);
  for (int round = 0; round < 60; ++round) {
    const int taken = round * 37 % 700;
    const std::vector<Outcome> outcomes = workedOutAhead(run, {4, 1 + round % 9, 2}, taken);
    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(taken));
    EXPECT_TRUE(std::equal(outcomes.begin(), outcomes.end(), expected.begin())) << taken;
  }
}

TEST(YearsAhead, AProgramThatMayRunOnTwoProcessorsHasNoHelpers) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  EXPECT_EQ(YearsAhead::planForThisMachine().helpers, 0);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

TEST(YearsAhead, NoHelperTakesASignal) {
  // SIGUSR1 ends the process unless every thread holds it back. The helpers start while this
  // thread takes it; held back by this thread afterwards, it waits for sigtimedwait here.
  const YearRun& run = runs[0];
  const Start start = startOf(run);
  YearsAhead years(start.c, start.setUp, start.from, run.direction, Single(2500.f), {4, 8, 9});
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t previous;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &usr1, &previous), 0);
  for (int year = 0; year < 20; ++year) years.next();
  ASSERT_EQ(kill(getpid(), SIGUSR1), 0);
  for (int year = 0; year < 200; ++year) years.next();
  const timespec aSecond{1, 0};
  EXPECT_EQ(sigtimedwait(&usr1, nullptr, &aSecond), SIGUSR1);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace
}  // namespace radiata
