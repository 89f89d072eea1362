// The thinning response: the residual stand completed from either value, or taken as given, and
// the state recomputed from it.
#include "thinning.h"

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "transforms.h"

namespace radiata {
namespace {

// 1,000 stems/ha and 25 m²/ha at a top height of 21.84 m.
constexpr float stockingBefore = 1000, basalAreaBefore = 25, topHeight = 21.84f;

ResidualStand thinTo(float residualStocking, float residualBasalArea) {
  return completeResidualStand(stockingBefore, basalAreaBefore, topHeight, residualStocking,
                               residualBasalArea);
}

TEST(Thinning, OneResidualValueGivesTheOther) {
  const ResidualStand toStems = thinTo(500, 0);
  EXPECT_EQ(toStems.stocking.value(), 500.f);
  EXPECT_TRUE(isAbout(toStems.basalArea, 15.64, 0.01));

  const ResidualStand toBasalArea = thinTo(-1, 15.64f);
  EXPECT_EQ(toBasalArea.basalArea.value(), 15.64f);
  EXPECT_TRUE(isAbout(toBasalArea.stocking, 500.2, 0.1));
}

TEST(Thinning, NoThinningGivesBackTheStandBefore) {
  // The exponent is 0, so the basal area before comes back exactly.
  EXPECT_EQ(thinTo(stockingBefore, 0).basalArea.value(), basalAreaBefore);
  // The relation's two exponents are not exact inverses of each other.
  EXPECT_TRUE(isAbout(thinTo(0, basalAreaBefore).stocking, 999.9997, 0.0001));
}

TEST(Thinning, BothValuesStandAsGiven) {
  const ResidualStand residual = thinTo(600, 20);
  EXPECT_EQ(residual.stocking.value(), 600.f);
  EXPECT_EQ(residual.basalArea.value(), 20.f);
  // Values above those before are accepted and lead above them.
  EXPECT_GT(thinTo(1200, 0).basalArea.value(), basalAreaBefore);
}

TEST(Thinning, FailsForABasalAreaFarAboveTheOneBefore) {
  EXPECT_EQ(errorOf([] { completeResidualStand(1000.f, 25.f, 22.f, 0.f, 25000.f * 1.2f); }), 5);
  EXPECT_EQ(errorOf([] { completeResidualStand(1000.f, 25.f, 22.f, 0.f, 25000.f * 0.8f); }), 0);
}

// Only x1 and x2 change, to the values of the residual stand at the same top height.
TEST(Thinning, StateIsRecomputedFromTheResidualStand) {
  const CoefficientSet& c = builtIn();
  TransformedState state = toState(c, basalAreaBefore, stockingBefore, topHeight);
  const Single x3 = state.x3;
  const ResidualStand residual =
      thinningResponse(c, stockingBefore, basalAreaBefore, topHeight, 500.f, 0.f, state);
  const TransformedState expected = toState(c, residual.basalArea, residual.stocking, topHeight);
  EXPECT_EQ(state.x1.value(), expected.x1.value());
  EXPECT_EQ(state.x2.value(), expected.x2.value());
  EXPECT_EQ(state.x3.value(), x3.value());
}

}  // namespace
}  // namespace radiata
