// The model's values to the last bit: the set-up of site index 29, its stand of 800 stems/ha and
// 18 m²/ha at age 12.3 grown year by year to age 20, and a thinning there. The interactive
// program's tables are rounded from these very values, so a change of one bit anywhere in the
// model (an intermediate value not stored, an operation in another order) shows here even where
// no printed digit moves.
#include <gtest/gtest.h>

#include "model/projection.h"
#include "model/stand_description.h"
#include "model/stand_measures.h"
#include "model/thinning.h"
#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

::testing::AssertionResult sameBits(Single value, float expected) {
  // None of the expected values is zero or NaN, so == holds here exactly when the bits agree; it
  // would not tell 0 from -0, and would reject a NaN even against itself.
  if (value.value() == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << value.value() << " is not " << expected;
}

Projection site29() {
  // The top height of 0 is one to be filled in: the curve gives about 17.5186 m for site index 29
  // at age 12.3. Both tests start here, so a change in that estimate shows in each of them.
  const StandDescription d = completeDescription(builtIn(), 29.f, 12.3f, 0.f);
  EXPECT_TRUE(sameBits(d.topHeight, 0x1.184c4p+4f));
  return startProjection(builtIn(), Stand{d.siteIndex, d.age, d.topHeight, 800.f, 18.f});
}

TEST(ExactValues, TheSetUpOfSiteIndex29) {
  const ProjectionSetUp setUp = site29().setUp;
  EXPECT_TRUE(sameBits(setUp.factors.rate, 0x1.18dc16p-4f));
  EXPECT_TRUE(sameBits(setUp.factors.modeFactor[0], 0x1.f06624p-1f));
  EXPECT_TRUE(sameBits(setUp.factors.modeFactor[1], 0x1.fff20ap-1f));
  EXPECT_TRUE(sameBits(setUp.factors.heightDecay, 0x1.de11b2p-1f));
  const float forward[3][2] = {{0x1.f05864p-1f, 0x1.da8e2ep-15f},
                               {-0x1.cec42ep-5f, 0x1.ffffcap-1f},
                               {-0x1.04fdb6p-5f, -0x1.f373f2p-21f}};
  // These undo the forward weights: the first row of forward times the first column of backward,
  // 0.969424 × 1.031537 + 0.0000566 × 0.058272, is 1 to within rounding. A change to one table
  // should therefore come with a matching change to the other.
  const float backward[3][2] = {{0x1.0812c8p+0f, -0x1.e98576p-15f},
                                {0x1.dd5c62p-5f, 0x1.ffffc8p-1f},
                                {0x1.20546cp-5f, -0x1.0b0008p-20f}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      EXPECT_TRUE(sameBits(setUp.stepFwd[i][j], forward[i][j])) << i + 1 << "," << j + 1;
      EXPECT_TRUE(sameBits(setUp.stepBack[i][j], backward[i][j])) << i + 1 << "," << j + 1;
    }
  }
}

TEST(ExactValues, TheStandOfSiteIndex29FromAge12To20ThenThinned) {
  struct Row {
    float age, topHeight, stocking, basalArea, meanDbh, volume;
  };
  // The first row is at age 12, not 12.3: startProjection takes the stand back to the whole year,
  // with about 802.3 stems/ha and 17.02 m²/ha where 800 and 18 were given. The last row is at age
  // 20.
  const Row rows[] = {
      {0x1.8p+3f, 0x1.10682ep+4f, 0x1.912ab4p+9f, 0x1.10501ap+4f, 0x1.06f2fep+4f, 0x1.9cdf5ap+6f},
      {0x1.ap+3f, 0x1.2a941cp+4f, 0x1.8d27dep+9f, 0x1.44bd8p+4f, 0x1.209828p+4f, 0x1.08ec38p+7f},
      {0x1.cp+3f, 0x1.444c52p+4f, 0x1.88cae2p+9f, 0x1.79402ep+4f, 0x1.38c6b4p+4f, 0x1.492a3cp+7f},
      {0x1.ep+3f, 0x1.5d7292p+4f, 0x1.841ea2p+9f, 0x1.ad6836p+4f, 0x1.4fb354p+4f, 0x1.8e819p+7f},
      {0x1p+4f, 0x1.75eea6p+4f, 0x1.7f2ae2p+9f, 0x1.e0e132p+4f, 0x1.658a2p+4f, 0x1.d84526p+7f},
      {0x1.1p+4f, 0x1.8dada6p+4f, 0x1.79f758p+9f, 0x1.09b5e2p+5f, 0x1.7a6fc2p+4f, 0x1.12e3f6p+8f},
      {0x1.2p+4f, 0x1.a4a136p+4f, 0x1.748e6p+9f, 0x1.226ce8p+5f, 0x1.8e81f6p+4f, 0x1.3b30d6p+8f},
      {0x1.3p+4f, 0x1.babefcp+4f, 0x1.6ef72cp+9f, 0x1.3a8426p+5f, 0x1.a1da84p+4f, 0x1.64b7b2p+8f},
      {0x1.4p+4f, 0x1.d00006p+4f, 0x1.6938b2p+9f, 0x1.51eecep+5f, 0x1.b48f48p+4f, 0x1.8f2b2ap+8f},
  };
  const Projection projection = site29();
  ProjectedStand s = projection.start;
  // Each year grows from the result of the year before, not from the expected row, so one wrong
  // bit can carry into all later rows; the earliest failing age is the place to look.
  for (const Row& row : rows) {
    SCOPED_TRACE("age " + std::to_string(row.age));
    EXPECT_TRUE(sameBits(s.stand.age, row.age));
    EXPECT_TRUE(sameBits(s.stand.topHeight, row.topHeight));
    EXPECT_TRUE(sameBits(s.stand.stocking, row.stocking));
    EXPECT_TRUE(sameBits(s.stand.basalArea, row.basalArea));
    // Mean diameter and volume are worked out from the stand alone and do not feed the next step,
    // so a failure in these two only lies in the measures and not in the growth.
    EXPECT_TRUE(sameBits(meanDbh(s.stand), row.meanDbh));
    EXPECT_TRUE(sameBits(standVolume(s.stand), row.volume));
    // The step comes after the row's checks and is left out at age 20: nine rows take eight steps,
    // and s is still the stand of the last row when it is thinned below.
    if (row.age < 20) s = stepYear(builtIn(), projection.setUp, s, Direction::forward);
  }
  // Thins from about 722.4 to 500 stems/ha; the basal area of 0 leaves that figure to be worked
  // out, and it comes to about 33.45 m²/ha, down from 42.24.
  const Thinning thinned = thin(builtIn(), s, 500.f, 0.f);
  EXPECT_TRUE(sameBits(thinned.residual.stand.basalArea, 0x1.0b9166p+5f));
  EXPECT_TRUE(sameBits(thinned.residual.state.x1, 0x1.19ed0ap+2f));
  EXPECT_TRUE(sameBits(thinned.residual.state.x2, -0x1.6644b6p+2f));
  // The removed volume is exactly 82, a whole number.
  EXPECT_TRUE(sameBits(thinned.removed.volume, 0x1.48p+6f));
  // This is the float nearest 22.4, already rounded to a tenth: the 222.4 stems and 8.80 m²
  // removed per hectare give about 22.44 cm before rounding.
  EXPECT_TRUE(sameBits(removedMeanDbh(s.stand, thinned.residual.stand), 0x1.666666p+4f));
}

}  // namespace
}  // namespace radiata
