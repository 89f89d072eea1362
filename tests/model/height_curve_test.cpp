// The height–age–site index curve: its figures, its estimates as inverses of each other, and the
// failures at and above its asymptote.
#include "model/height_curve.h"

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

TEST(HeightCurve, TopHeightsOfSitesAtAges) {
  struct Case {
    float siteIndex, age;
    double topHeight, unit;
  };
  const Case cases[] = {{30, 10, 14.43, 0.01},
                        {25, 15, 18.24, 0.01},
                        {20, 30, 30.40, 0.01},
                        {29, 12.3f, 17.51862, 0.00001}};
  for (const Case& k : cases) {
    EXPECT_TRUE(isAbout(estimateTopHeight(builtIn(), k.siteIndex, k.age), k.topHeight, k.unit))
        << "site index " << k.siteIndex << " at age " << k.age;
  }
}

// Site index 30 at age 10 and the height it gives lead back to age 10 and site index 30.
TEST(HeightCurve, EstimatesInvertEachOther) {
  const CoefficientSet& c = builtIn();
  const Single topHeight = estimateTopHeight(c, 30.f, 10.f);
  EXPECT_EQ(estimateAge(c, 30.f, topHeight).value(), 10.f);
  EXPECT_EQ(estimateSiteIndex(c, 10.f, topHeight).value(), 30.f);
}

TEST(HeightCurve, AtTheBaseAgeTheTopHeightIsTheSiteIndex) {
  for (const float height : {7.f, 18.5f, 21.84f, 29.f, 45.f}) {
    EXPECT_FLOAT_EQ(estimateTopHeight(builtIn(), height, 20.f).value(), height);
    EXPECT_FLOAT_EQ(estimateSiteIndex(builtIn(), 20.f, height).value(), height);
  }
}

TEST(HeightCurve, AgesAndTheSiteRate) {
  const CoefficientSet& c = builtIn();
  EXPECT_TRUE(isAbout(estimateAge(c, 30.f, 7.f), 5.54, 0.01));
  EXPECT_TRUE(isAbout(siteRate(c, 30.f), 0.0709, 0.0001));
  // A height small against the site index lies before age 0 on the curve; it is not rejected.
  EXPECT_TRUE(isAbout(estimateAge(c, 30.f, 0.5f), -0.33, 0.01));
  // Near zero height the age approaches the start of the curve, -2.5793 years.
  EXPECT_TRUE(isAbout(estimateAge(c, 29.f, 1e-5f), -2.554568, 0.000001));
}

// Each estimate fails in its own step; the site rate raises the arithmetic's own failure, which
// the step that asks for it (growthFactors) names.
TEST(HeightCurve, AboveTheAsymptoteEveryEstimateFails) {
  const CoefficientSet& c = builtIn();
  struct Case {
    const char* name;
    std::function<void()> operation;
    ModelStep step;
  };
  const Case cases[] = {
      {"age of site index 55 at 20 m", [&] { estimateAge(c, 55.f, 20.f); }, ModelStep::ageEstimate},
      {"age of site index 30 at 52 m", [&] { estimateAge(c, 30.f, 52.f); }, ModelStep::ageEstimate},
      {"age of site index 60 at 7 m", [&] { estimateAge(c, 60.f, 7.f); }, ModelStep::ageEstimate},
      {"top height of site index 55 at age 10", [&] { estimateTopHeight(c, 55.f, 10.f); },
       ModelStep::topHeightEstimate},
      {"site index of 55 m at age 10", [&] { estimateSiteIndex(c, 10.f, 55.f); },
       ModelStep::siteIndexEstimate},
      {"site index of 60 m at age 10", [&] { estimateSiteIndex(c, 10.f, 60.f); },
       ModelStep::siteIndexEstimate},
  };
  for (const Case& k : cases) EXPECT_TRUE(failsIn(k.operation, 5, k.step)) << k.name;

  EXPECT_EQ(errorOf([&] { siteRate(c, 52.f); }), 5);
  EXPECT_EQ(stepOf([&] { siteRate(c, 52.f); }), std::nullopt);
  // Just below the asymptote (about 51.75 m) the curve still has a site rate.
  EXPECT_EQ(errorOf([&] { siteRate(c, 51.7f); }), 0);
}

}  // namespace
}  // namespace radiata
