// Completing a stand description: which value is estimated from which, what a value of zero or
// less means, and where a failing estimate fails.
#include "model/stand_description.h"

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

// The index of the value a completion estimates among site index, age and top height; -1 when it
// estimates none.
int estimatedValue(Completion completion) {
  switch (completion) {
    case Completion::siteIndexEstimated:
      return 0;
    case Completion::ageEstimated:
      return 1;
    case Completion::topHeightEstimated:
      return 2;
    default:
      return -1;
  }
}

// Every value the completion does not estimate is kept exactly as given, zero or negative ones
// too; the one it estimates is the figure of the height curve.
TEST(StandDescription, EachCompletion) {
  struct Case {
    const char* name;
    float siteIndex, age, topHeight;
    Completion completion;
    double estimate, unit;  // of the estimated value
  };
  const Case cases[] = {
      {"age and top height give the site index", 0, 10, 14.43169f, Completion::siteIndexEstimated,
       30.00, 0.01},
      {"at the base age the site index is the top height", 0, 20, 21.84f,
       Completion::siteIndexEstimated, 21.84, 0.00001},
      {"a negative site index is not given", -5, 20, 21.84f, Completion::siteIndexEstimated, 21.84,
       0.00001},
      {"site index and top height give the age", 30, 0, 14.43169f, Completion::ageEstimated, 10.00,
       0.01},
      {"site index 30 reaches 7 m at about 5.54 years", 30, -1, 7, Completion::ageEstimated, 5.54,
       0.01},
      {"site index and age give the top height", 29, 12.3f, 0, Completion::topHeightEstimated,
       17.51862, 0.00001},
      {"a negative top height is not given", 29, 12.3f, -2, Completion::topHeightEstimated,
       17.51862, 0.00001},
      {"all three given", 29, 12.3f, 17.51862f, Completion::allGiven, 0, 0},
      {"all three given, though they disagree", 60, 10, 15, Completion::allGiven, 0, 0},
      {"a site index alone", 30, 0, 0, Completion::startsAtSevenMetres, 0, 0},
      {"a site index with negative age and height", 29, -3, -1, Completion::startsAtSevenMetres, 0,
       0},
      {"a site index above the asymptote alone", 60, 0, 0, Completion::startsAtSevenMetres, 0, 0},
      {"nothing given", 0, 0, 0, Completion::insufficient, 0, 0},
      {"an age alone", 0, 20, 0, Completion::insufficient, 0, 0},
      {"a top height alone", 0, 0, 20, Completion::insufficient, 0, 0},
      {"all negative", -1, -1, -1, Completion::insufficient, 0, 0},
  };
  const char* const valueNames[] = {"site index", "age", "top height"};
  for (const Case& k : cases) {
    const StandDescription d = completeDescription(builtIn(), k.siteIndex, k.age, k.topHeight);
    EXPECT_EQ(d.completion, k.completion) << k.name;
    const float given[] = {k.siteIndex, k.age, k.topHeight};
    const Single completed[] = {d.siteIndex, d.age, d.topHeight};
    for (int v = 0; v < 3; ++v) {
      if (v == estimatedValue(k.completion)) {
        EXPECT_TRUE(isAbout(completed[v], k.estimate, k.unit)) << k.name << ": " << valueNames[v];
      } else {
        EXPECT_EQ(completed[v].value(), given[v]) << k.name << ": " << valueNames[v] << " changed";
      }
    }
  }
}

// The estimate of the missing value fails above the asymptote of the height curve, in the step of
// the value that was missing.
TEST(StandDescription, AFailingEstimateNamesTheMissingValue) {
  struct Case {
    const char* name;
    float siteIndex, age, topHeight;
    ModelStep step;
  };
  const Case cases[] = {
      {"site index of 60 m at age 10", 0, 10, 60, ModelStep::missingSiteIndex},
      {"age of site index 30 at 60 m", 30, 0, 60, ModelStep::missingAge},
      {"age of site index 55 at 20 m", 55, -1, 20, ModelStep::missingAge},
      {"top height of site index 60 at age 10", 60, 10, 0, ModelStep::missingTopHeight},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(failsIn([&] { completeDescription(builtIn(), k.siteIndex, k.age, k.topHeight); }, 5,
                        k.step))
        << k.name;
  }
}

}  // namespace
}  // namespace radiata
