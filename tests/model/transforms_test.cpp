// Between the stand and its transformed state: the round trip, the height component at the
// asymptote, and the failures of both directions.
#include "model/transforms.h"

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

TEST(Transforms, RoundTripGivesBackTheStand) {
  struct Case {
    float basalArea, stocking, topHeight;
  };
  const Case stands[] = {
      {18, 800, 17.52f}, {25, 1000, 21.84f}, {5, 1000, 7.27f}, {60, 250, 45}, {0.5f, 3000, 3}};
  for (const Case& s : stands) {
    const TransformedState state = toState(builtIn(), s.basalArea, s.stocking, s.topHeight);
    const StandValues back = fromState(builtIn(), state);
    EXPECT_NEAR(back.basalArea.value(), s.basalArea, s.basalArea * 1e-5f) << s.stocking;
    EXPECT_NEAR(back.topHeight.value(), s.topHeight, s.topHeight * 1e-5f) << s.stocking;
    // x2 + stockingShift is a small difference near 5.6: stocking comes back least exactly.
    EXPECT_NEAR(back.stocking.value(), s.stocking, 0.1f) << s.stocking;
  }
}

// The parts of fromState are the whole of it, and thinning's two components are toState's.
TEST(Transforms, PartsMakeUpTheWhole) {
  const CoefficientSet& c = builtIn();
  const TransformedState state = toState(c, 25.f, 1000.f, 21.84f);
  EXPECT_EQ(basalAreaComponent(c, 25.f, 1000.f, 21.84f).value(), state.x1.value());
  EXPECT_EQ(stockingComponent(c, 1000.f).value(), state.x2.value());
  const StandValues whole = fromState(c, state);
  const BasalAreaAndStocking first = basalAreaAndStockingFromState(c, state);
  EXPECT_EQ(first.basalArea.value(), whole.basalArea.value());
  EXPECT_EQ(first.stocking.value(), whole.stocking.value());
  EXPECT_EQ(topHeightFromState(c, state).value(), whole.topHeight.value());
}

TEST(Transforms, HeightComponentIsZeroAtTheAsymptoteAndNegativeBelow) {
  const CoefficientSet& c = builtIn();
  const Single asymptote = store(pow(c.heightAsym, 1 / Work(c.heightExp)));
  EXPECT_TRUE(isAbout(asymptote, 51.75, 0.01));
  // The asymptotic height is itself rounded, so x3 is 0 to within the rounding of heightAsym.
  EXPECT_NEAR(toState(c, 10.f, 500.f, asymptote).x3.value(), 0.f, 5e-7f);
  EXPECT_LT(toState(c, 10.f, 500.f, 51.7f).x3.value(), 0.f);
}

TEST(Transforms, BasesOfThePowersMustBePositive) {
  const CoefficientSet& c = builtIn();
  const TransformedState real = toState(c, 18.f, 800.f, 17.52f);
  struct Case {
    const char* name;
    std::function<void()> operation;
    int error;
  };
  const Case cases[] = {
      {"negative basal area", [&] { toState(c, -1.f, 800.f, 17.52f); }, 5},
      {"zero stocking", [&] { toState(c, 18.f, 0.f, 17.52f); }, 5},
      {"negative top height", [&] { toState(c, 18.f, 800.f, -1.f); }, 5},
      {"x1 below zero",
       [&] {
         fromState(c, {-0.01f, real.x2, real.x3});
       },
       5},
      {"x2 + stockingShift zero",
       [&] {
         fromState(c, {real.x1, store(-Work(c.stockingShift)), real.x3});
       },
       5},
      {"x3 + heightAsym zero",
       [&] {
         basalAreaAndStockingFromState(c, {real.x1, real.x2, store(-Work(c.heightAsym))});
       },
       5},
      {"top height below the start of height growth",
       [&] {
         topHeightFromState(c, {real.x1, real.x2, store(-Work(c.heightAsym) - 1)});
       },
       5},
  };
  for (const Case& k : cases) EXPECT_EQ(errorOf(k.operation), k.error) << k.name;
  // A zero basal area or top height under a positive exponent is 0, not a failure.
  EXPECT_EQ(toState(c, 0.f, 800.f, 17.52f).x1.value(), 0.f);
  EXPECT_EQ(fromState(c, {0.f, real.x2, real.x3}).basalArea.value(), 0.f);
}

}  // namespace
}  // namespace radiata
