// Mean diameter, stand volume and the basal area at 7 m of top height.
#include "stand_measures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_test_support.h"

namespace radiata {
namespace {

TEST(StandMeasures, MeanDiameterAndVolume) {
  EXPECT_TRUE(isAbout(store(meanDbh(18.f, 800.f)), 16.93, 0.01));
  EXPECT_TRUE(isAbout(store(meanDbh(25.f, 1000.f)), 17.84, 0.01));
  EXPECT_TRUE(isAbout(standVolume(25.f, 1000.f, 21.84f), 185.2, 0.1));
  EXPECT_TRUE(isAbout(standVolume(18.f, 800.f, 17.52f), 111.7, 0.1));
}

// The removal report takes the mean diameter of what a thinning removed, which may be nothing.
TEST(StandMeasures, FailuresOfTheMeanDiameterAndVolume) {
  EXPECT_EQ(errorOf([] { meanDbh(0.f, 0.f); }), 6);
  EXPECT_EQ(errorOf([] { meanDbh(2.f, 0.f); }), 11);
  EXPECT_EQ(errorOf([] { meanDbh(-2.f, 100.f); }), 5);
  EXPECT_EQ(errorOf([] { meanDbh(2.f, -100.f); }), 5);
  EXPECT_EQ(errorOf([] { meanDbh(-2.f, -100.f); }), 0);
  EXPECT_EQ(errorOf([] { standVolume(25.f, 0.f, 20.f); }), 11);
  EXPECT_EQ(errorOf([] { standVolume(25.f, -1.f, 20.f); }), 5);
}

TEST(StandMeasures, BasalAreaAt7mOnBothBranches) {
  struct Case {
    float stocking;
    double basalArea, unit;
  };
  const Case cases[] = {{1500, 11.91, 0.01}, {1711, 13.590, 0.001}, {1712, 13.599, 0.001},
                        {2000, 15.31, 0.01}, {2461, 16.21, 0.01},   {6000, -8.19, 0.01}};
  for (const Case& k : cases) {
    EXPECT_TRUE(isAbout(basalAreaAt7m(k.stocking), k.basalArea, k.unit)) << k.stocking;
  }
  EXPECT_EQ(basalAreaAt7m(1000.f).value(), 7.943f);
}

// The threshold itself takes the logarithmic branch, the stocking just below it the line. The two
// meet there to within half a thousandth of a m²/ha: the line gives about 13.592, the logarithmic
// branch about 13.5927.
TEST(StandMeasures, BasalAreaAt7mThreshold) {
  const Single threshold = 1711.22f;
  const Single justBelow = std::nextafter(1711.22f, 0.f);
  const Single logarithmic =
      store((ln(threshold) * 44.614f - 0.0181285f * threshold) + (-287.535f));
  EXPECT_EQ(basalAreaAt7m(threshold).value(), logarithmic.value());
  EXPECT_NE(logarithmic.value(), store(0.007943f * threshold).value());
  EXPECT_EQ(basalAreaAt7m(justBelow).value(), store(0.007943f * justBelow).value());
  EXPECT_TRUE(isAbout(basalAreaAt7m(justBelow), 13.592, 0.001));
  EXPECT_TRUE(isAbout(basalAreaAt7m(threshold), 13.5927, 0.0001));
}

}  // namespace
}  // namespace radiata
