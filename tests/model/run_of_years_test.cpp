// A run of years: the years from the stand's age to the end age, forward or back, each the stand
// stepYear gives; the ages a run reaches; the age a stopped run names; a run that goes on from a
// stand put in its place; and where a stand described by its site index alone starts.
#include "model/run_of_years.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "model/height_curve.h"
#include "model/stand_measures.h"
#include "model/transforms.h"
#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

Projection site29At(float age) {
  const CoefficientSet& c = builtIn();
  return startProjection(c, Stand{29.f, age, estimateTopHeight(c, 29.f, age), 800.f, 18.f});
}

std::vector<float> agesOfRun(const Projection& p, float endAge) {
  RunOfYears run(builtIn(), p, endAge);
  std::vector<float> ages;
  run.toEnd([&](const ProjectedStand& year) { ages.push_back(year.stand.age.value()); });
  return ages;
}

bool sameBits(const ProjectedStand& a, const ProjectedStand& b) {
  const Single values[] = {a.stand.age, a.stand.topHeight, a.stand.stocking, a.stand.basalArea,
                           a.state.x1,  a.state.x2,        a.state.x3};
  const Single others[] = {b.stand.age, b.stand.topHeight, b.stand.stocking, b.stand.basalArea,
                           b.state.x1,  b.state.x2,        b.state.x3};
  return std::memcmp(values, others, sizeof values) == 0;
}

TEST(RunOfYears, ReachesEveryYearToTheEndAgeEitherWay) {
  struct Case {
    float start, end;
    std::vector<float> ages;
    Direction direction;
  };
  const Case cases[] = {
      {12, 15, {13, 14, 15}, Direction::forward},
      {15, 12, {14, 13, 12}, Direction::backward},
      {12, 12, {}, Direction::forward},
      {12, 12.5f, {}, Direction::forward},  // the next year would pass the end age
      {12, 13.5f, {13}, Direction::forward},
  };
  for (const Case& k : cases) {
    const Projection p = site29At(k.start);
    EXPECT_EQ(agesOfRun(p, k.end), k.ages) << k.start << " to " << k.end;
    EXPECT_EQ(RunOfYears(builtIn(), p, k.end).direction(), k.direction) << k.start;
  }
}

TEST(RunOfYears, EachYearIsStepYearsFromTheYearBefore) {
  const CoefficientSet& c = builtIn();
  const Projection p = site29At(12.f);
  ProjectedStand expected = p.start;
  RunOfYears run(c, p, 30.f);
  run.toEnd([&](const ProjectedStand& year) {
    expected = stepYear(c, p.setUp, expected, Direction::forward);
    EXPECT_TRUE(sameBits(year, expected)) << year.stand.age.value();
  });
  EXPECT_EQ(run.current().stand.age.value(), 30.f);
}

// A thinning puts the residual stand in the run's place, and the next year grows from it.
TEST(RunOfYears, GoesOnFromTheStandPutInItsPlace) {
  const CoefficientSet& c = builtIn();
  const Projection p = site29At(12.f);
  ProjectedStand replaced{};
  RunOfYears run(c, p, 16.f);
  run.toEnd([&](ProjectedStand& year) {
    if (year.stand.age == 14.f) {
      Stand thinned = year.stand;
      thinned.stocking = 400.f;
      thinned.basalArea = store(year.stand.basalArea * 0.6f);
      year.state = toState(c, thinned.basalArea, thinned.stocking, thinned.topHeight);
      year.stand = thinned;
      replaced = year;
    }
    if (year.stand.age == 15.f) {
      EXPECT_TRUE(sameBits(year, stepYear(c, p.setUp, replaced, Direction::forward)));
    }
  });
}

// The age a stopped run names: the year it was moving to, or, for a stand that can take no
// further year, its own.
TEST(RunOfYears, AStoppedRunNamesItsStepAndAge) {
  struct Case {
    const char* name;
    float start, end;
    int errorNumber;
    ModelStep step;
    float age;
  };
  const Case cases[] = {
      {"run back past the start of height growth", 12, 1, 5,
       ModelStep::backwardBasalAreaAndStocking, 4},
      {"a stand at the last age", lastRunAge, 30, 6, ModelStep::nextAge, lastRunAge},
      {"a stand past it", 40000, 30, 6, ModelStep::nextAge, 40000},
  };
  for (const Case& k : cases) {
    RunOfYears run(builtIn(), site29At(k.start), k.end);
    try {
      run.toEnd([](const ProjectedStand&) {});
      ADD_FAILURE() << k.name << ": the run did not stop";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.errorNumber(), k.errorNumber) << k.name;
      EXPECT_EQ(failure.step(), k.step) << k.name;
      EXPECT_EQ(failure.age().value(), k.age) << k.name;
    }
  }
  // Up to the last age a run goes on.
  EXPECT_EQ(agesOfRun(site29At(32765.f), lastRunAge), (std::vector<float>{32766, 32767}));
}

// The model keeps the powers it has just worked out: every year of the longest run is the same
// as that year worked out on a thread of its own, where no power has been asked before.
TEST(RunOfYears, EveryYearOfTheLongestRunIsWhatAFreshThreadWorksOut) {
  const CoefficientSet& c = builtIn();
  const Projection p =
      startProjection(c, Stand{30.f, 5.f, estimateTopHeight(c, 30.f, 5.f), 800.f, 5.f});
  RunOfYears run(c, p, lastRunAge);
  ProjectedStand before = p.start;
  int differing = 0;
  run.toEnd([&](const ProjectedStand& year) {
    ProjectedStand fresh{};
    std::thread([&] { fresh = stepYear(c, p.setUp, before, Direction::forward); }).join();
    if (!sameBits(year, fresh) && ++differing <= 5) {
      ADD_FAILURE() << "age " << year.stand.age.value();
    }
    before = year;
  });
  EXPECT_EQ(run.current().stand.age.value(), lastRunAge);
  EXPECT_EQ(differing, 0);
}

TEST(StandStart, ASiteIndexAloneStartsAtSevenMetres) {
  const CoefficientSet& c = builtIn();
  const StartingPoint start = startingPoint(c, 30.f);
  EXPECT_TRUE(isAbout(start.age, 5.541935, 1e-6));
  EXPECT_EQ(start.topHeight.value(), 7.f);
  const Stand s = startingStand(c, completeDescription(c, 30.f, 0.f, 0.f), 1000.f, 99.f);
  EXPECT_EQ(s.age.value(), start.age.value());
  EXPECT_EQ(s.topHeight.value(), 7.f);
  EXPECT_EQ(s.basalArea.value(), basalAreaAt7m(1000.f).value());
  // Any other description starts as described.
  const Stand given = startingStand(c, completeDescription(c, 29.f, 12.3f, 0.f), 800.f, 18.f);
  EXPECT_EQ(given.age.value(), 12.3f);
  EXPECT_EQ(given.basalArea.value(), 18.f);
}

TEST(StandStart, AProjectionStartsAtTheNearestWholeYear) {
  const std::pair<float, float> cases[] = {{12.3f, 12}, {12.5f, 13}, {12.49f, 12}, {7, 7}};
  for (const auto& [age, whole] : cases) EXPECT_EQ(wholeYearOf(age).value(), whole) << age;
}

}  // namespace
}  // namespace radiata
