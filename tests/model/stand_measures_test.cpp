// Mean diameter, stand volume and the basal area at 7 m of top height.
#include "model/stand_measures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

// A stand of site index 29 at age 20; the measures read only its stocking, basal area and top
// height.
Stand standOf(float stocking, float basalArea, float topHeight) {
  return Stand{29.f, 20.f, topHeight, stocking, basalArea};
}

TEST(StandMeasures, MeanDiameterAndVolume) {
  EXPECT_TRUE(isAbout(meanDbh(standOf(800, 18, 17.52f)), 16.93, 0.01));
  EXPECT_TRUE(isAbout(meanDbh(standOf(1000, 25, 21.84f)), 17.84, 0.01));
  EXPECT_TRUE(isAbout(standVolume(standOf(1000, 25, 21.84f)), 185.2, 0.1));
  EXPECT_TRUE(isAbout(standVolume(standOf(800, 18, 17.52f)), 111.7, 0.1));
  // The mean diameter does not depend on the top height.
  EXPECT_EQ(meanDbh(standOf(800, 18, 17.52f)).value(), meanDbh(standOf(800, 18, 40)).value());
}

TEST(StandMeasures, FailuresOfTheMeanDiameterAndVolume) {
  struct Case {
    const char* name;
    std::function<void()> operation;
    int error;
    ModelStep step;
  };
  const Case cases[] = {
      {"mean diameter of nothing", [] { meanDbh(standOf(0, 0, 20)); }, 6, ModelStep::meanDiameter},
      {"mean diameter of no stems", [] { meanDbh(standOf(0, 2, 20)); }, 11,
       ModelStep::meanDiameter},
      {"mean diameter of a negative basal area", [] { meanDbh(standOf(100, -2, 20)); }, 5,
       ModelStep::meanDiameter},
      {"mean diameter of a negative stocking", [] { meanDbh(standOf(-100, 2, 20)); }, 5,
       ModelStep::meanDiameter},
      {"mean diameter beyond the single range", [] { meanDbh(standOf(1.4e-45f, 1e29f, 1e-20f)); },
       6, ModelStep::meanDiameter},
      {"volume of no stems", [] { standVolume(standOf(0, 25, 20)); }, 11, ModelStep::volume},
      {"volume of a negative stocking", [] { standVolume(standOf(-1, 25, 20)); }, 5,
       ModelStep::volume},
      {"volume beyond the single range", [] { standVolume(standOf(1.4e-45f, 1e30f, 13.70726f)); },
       6, ModelStep::volume},
  };
  for (const Case& k : cases) EXPECT_TRUE(failsIn(k.operation, k.error, k.step)) << k.name;
  // Removed stems and basal area of the same sign give a mean diameter, both negative too.
  EXPECT_EQ(errorOf([] { meanDbh(standOf(-100, -2, 20)); }), 0);
  // With a height near zero the volume of that tiny stocking fits where its mean diameter does not.
  EXPECT_EQ(errorOf([] { standVolume(standOf(1.4e-45f, 1e29f, 1e-20f)); }), 0);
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
// meet there to within half a thousandth of a m²/ha: the line gives about 13.5922, the
// logarithmic branch about 13.5927.
TEST(StandMeasures, BasalAreaAt7mThreshold) {
  const Single threshold = 1711.22f;
  const Single justBelow = std::nextafter(1711.22f, 0.f);
  EXPECT_TRUE(isAbout(basalAreaAt7m(justBelow), 13.5922, 0.0001));
  EXPECT_TRUE(isAbout(basalAreaAt7m(threshold), 13.5927, 0.0001));
}

// The logarithmic branch peaks near 2,461 stems/ha and is negative beyond about 5,193; no positive
// stocking makes it fail.
TEST(StandMeasures, BasalAreaAt7mPeaksAndFallsBelowZero) {
  EXPECT_GT(basalAreaAt7m(2461.f).value(), basalAreaAt7m(2400.f).value());
  EXPECT_GT(basalAreaAt7m(2461.f).value(), basalAreaAt7m(2520.f).value());
  EXPECT_GT(basalAreaAt7m(5190.f).value(), 0.f);
  EXPECT_LT(basalAreaAt7m(5194.f).value(), 0.f);
  for (const float stocking : {1.4e-45f, 1.f, 1711.22f, 5193.f, 1e6f, 3.4e38f}) {
    EXPECT_EQ(errorOf([&] { basalAreaAt7m(stocking); }), 0) << stocking;
  }
}

}  // namespace
}  // namespace radiata
