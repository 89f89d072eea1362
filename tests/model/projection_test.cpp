// The projection engine: the set-up of a site, the alignment of a fractional age, and the yearly
// steps forwards and backwards.
#include "projection.h"

#include <gtest/gtest.h>

#include "height_curve.h"
#include "model_test_support.h"
#include "transforms.h"

namespace radiata {
namespace {

TEST(ProjectionSetUp, TransitionForSiteIndex29) {
  const ProjectionSetUp setUp = setUpProjection(builtIn(), 29.f);
  EXPECT_TRUE(isAbout(setUp.factors.rate, 0.06857, 0.00001));
  struct Element {
    int i, j;
    double value, unit;
  };
  const Element forward[] = {{0, 0, 0.96942, 1e-5},  {0, 1, 0.0000566, 1e-7},
                             {1, 0, -0.05649, 1e-5}, {1, 1, 0.9999984, 1e-7},
                             {2, 0, -0.03186, 1e-5}, {2, 1, -0.00000093, 1e-8}};
  for (const Element& e : forward) {
    EXPECT_TRUE(isAbout(setUp.stepFwd[e.i][e.j], e.value, e.unit)) << e.i + 1 << "," << e.j + 1;
  }
}

// A backward year undoes a forward one: the two matrices, with the height term, are inverse.
TEST(ProjectionSetUp, BackwardTransitionInvertsTheForwardOne) {
  const ProjectionSetUp setUp = setUpProjection(builtIn(), 29.f);
  const double decay = setUp.factors.heightDecay.value();
  const auto fwd = [&](int i, int j) {
    return j < 2 ? double(setUp.stepFwd[i][j].value()) : (i == 2 ? decay : 0);
  };
  const auto back = [&](int i, int j) {
    return j < 2 ? double(setUp.stepBack[i][j].value()) : (i == 2 ? 1 / decay : 0);
  };
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int m = 0; m < 3; ++m) sum += fwd(i, m) * back(m, j);
      EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-6) << i << "," << j;
    }
  }
}

TEST(ProjectionSetUp, FailsForASiteAtTheAsymptote) {
  EXPECT_EQ(errorOf([] { setUpProjection(builtIn(), 52.f); }), 5);
}

// A hand-made set of factors makes a chosen kind of term fail; the term it names is the one that
// was being added.
TEST(ProjectionSetUp, BuildTransitionsNamesTheFailingTerm) {
  const GrowthFactors real = growthFactors(builtIn(), 29.f);
  CoefficientSet tallHeightTerm = builtIn();
  tallHeightTerm.eigD[2][0] = 2.f;
  struct Case {
    const char* name;
    CoefficientSet coefficients;
    GrowthFactors factors;
    TransitionTerm term;
    int error;
  };
  const Case cases[] = {
      {"huge mode factor",
       builtIn(),
       {real.rate, {3.4e38f, real.modeFactor[1]}, real.heightDecay},
       TransitionTerm::forwardMode,
       6},
      {"zero mode factor 1",
       builtIn(),
       {real.rate, {0.f, real.modeFactor[1]}, real.heightDecay},
       TransitionTerm::backwardMode,
       11},
      {"zero mode factor 2",
       builtIn(),
       {real.rate, {real.modeFactor[0], 0.f}, real.heightDecay},
       TransitionTerm::backwardMode,
       11},
      {"huge height decay",
       tallHeightTerm,
       {real.rate, {real.modeFactor[0], real.modeFactor[1]}, 3e38f},
       TransitionTerm::forwardHeight,
       6},
      {"zero height decay",
       builtIn(),
       {real.rate, {real.modeFactor[0], real.modeFactor[1]}, 0.f},
       TransitionTerm::backwardHeight,
       11},
  };
  for (const Case& k : cases) {
    ProjectionSetUp setUp{};
    setUp.factors = k.factors;
    TransitionTerm term = TransitionTerm::forwardMode;
    EXPECT_EQ(errorOf([&] { buildTransitions(k.coefficients, setUp, term); }), k.error) << k.name;
    EXPECT_EQ(term, k.term) << k.name;
  }
}

// Site index 29, 800 stems/ha and 18 m²/ha at age 12.3, with the top height of the curve.
class ProjectionOfSite29 : public ::testing::Test {
 protected:
  ProjectionOfSite29() {
    stand.topHeight = estimateTopHeight(c, stand.siteIndex, stand.age);
    state = toState(c, stand.basalArea, stand.stocking, stand.topHeight);
  }

  void takeFromState() {
    const StandValues values = fromState(c, state);
    stand.basalArea = values.basalArea;
    stand.stocking = values.stocking;
    stand.topHeight = values.topHeight;
  }

  const CoefficientSet& c = builtIn();
  const ProjectionSetUp setUp = setUpProjection(c, 29.f);
  StandRecord stand{29.f, 12.3f, 0.f, 800.f, 18.f, 0.f};
  TransformedState state{};
};

TEST_F(ProjectionOfSite29, AlignedBackTo12AndProjectedTo20) {
  EXPECT_TRUE(isAbout(stand.topHeight, 17.52, 0.01));
  alignToWholeYear(c, setUp, stand, state);
  EXPECT_EQ(stand.age.value(), 12.f);
  EXPECT_TRUE(isAbout(stand.topHeight, 17.03, 0.01));
  EXPECT_TRUE(isAbout(stand.stocking, 802, 1));
  EXPECT_TRUE(isAbout(stand.basalArea, 17.0, 0.1));

  for (int year = 13; year <= 20; ++year) {
    const StandRecord before = stand;
    stepForward(setUp, state);
    takeFromState();
    EXPECT_LT(stand.stocking.value(), before.stocking.value()) << "age " << year;
    EXPECT_GT(stand.topHeight.value(), before.topHeight.value()) << "age " << year;
  }
  // At age 20 the stand has grown along the curve of its site to the site index.
  EXPECT_TRUE(isAbout(stand.topHeight, 29.00, 0.01));
  EXPECT_TRUE(isAbout(stand.stocking, 722, 1));
  EXPECT_TRUE(isAbout(stand.basalArea, 42.2, 0.1));
}

TEST_F(ProjectionOfSite29, AlignmentInItsParts) {
  const TransformedState start = state;
  ASSERT_FALSE(isWholeAge(stand.age));
  const AlignmentStep step = alignmentStep(setUp, stand.age);
  EXPECT_EQ(step.age.value(), 12.f);
  EXPECT_EQ(step.siteTime.value(), store((Work(12) - stand.age) * setUp.factors.rate).value());
  const TransformedState parts = stateFromAmplitudes(c, alignedAmplitudes(c, step.siteTime, start));
  alignToWholeYear(c, setUp, stand, state);
  EXPECT_EQ(state.x1.value(), parts.x1.value());
  EXPECT_EQ(state.x2.value(), parts.x2.value());
  EXPECT_EQ(state.x3.value(), parts.x3.value());
}

TEST_F(ProjectionOfSite29, HalfYearGoesUpAndWholeAgeStaysAsEntered) {
  EXPECT_EQ(alignmentStep(setUp, 12.5f).age.value(), 13.f);
  EXPECT_GT(alignmentStep(setUp, 12.5f).siteTime.value(), 0.f);

  stand.age = 12.f;
  const StandRecord entered = stand;
  const TransformedState before = state;
  EXPECT_TRUE(isWholeAge(stand.age));
  alignToWholeYear(c, setUp, stand, state);
  EXPECT_EQ(stand.age.value(), entered.age.value());
  EXPECT_EQ(stand.basalArea.value(), entered.basalArea.value());
  EXPECT_EQ(stand.stocking.value(), entered.stocking.value());
  EXPECT_EQ(stand.topHeight.value(), entered.topHeight.value());
  EXPECT_EQ(state.x1.value(), before.x1.value());
}

TEST_F(ProjectionOfSite29, ForwardThenBackwardGivesBackTheState) {
  const TransformedState start = state;
  for (int year = 0; year < 15; ++year) stepForward(setUp, state);
  for (int year = 0; year < 15; ++year) stepBackward(setUp, state);
  // Thirty steps each round every component: a few units in the last place may remain.
  EXPECT_NEAR(state.x1.value(), start.x1.value(), 1e-5f * start.x1.value());
  EXPECT_NEAR(state.x2.value(), start.x2.value(), 1e-5f);
  EXPECT_FLOAT_EQ(state.x3.value(), start.x3.value());
}

// The start of a step moves x2 from the old state and hands back x1; the finish sets x1 and moves
// x3 by the height decay.
TEST_F(ProjectionOfSite29, StepsInTheirParts) {
  const TransformedState old = state;
  const Single newX1 = stepForwardStart(setUp, state);
  EXPECT_EQ(state.x1.value(), old.x1.value());
  EXPECT_EQ(state.x3.value(), old.x3.value());
  const Work oldX2 =
      (setUp.stepFwd[0][1] * old.x1 + setUp.stepFwd[1][1] * old.x2) + setUp.stepFwd[2][1] * old.x3;
  EXPECT_EQ(state.x2.value(), store(oldX2).value());
  stepForwardFinish(setUp, state, newX1);
  EXPECT_EQ(state.x1.value(), newX1.value());
  EXPECT_EQ(state.x3.value(), store(setUp.factors.heightDecay * old.x3).value());

  const TransformedState ahead = state;
  stepBackwardFinish(setUp, state, stepBackwardStart(setUp, state));
  // The backward finish divides by the height decay rather than multiplying by its reciprocal.
  EXPECT_EQ(state.x3.value(), store(ahead.x3 / setUp.factors.heightDecay).value());
}

// A young stand run back: x1 falls below zero on the third year and fromState fails.
TEST(BackProjection, Site29FromAge6FailsOnTheThirdYearBack) {
  const CoefficientSet& c = builtIn();
  const ProjectionSetUp setUp = setUpProjection(c, 29.f);
  const Single topHeight = estimateTopHeight(c, 29.f, 6.f);
  EXPECT_TRUE(isAbout(topHeight, 7.27, 0.01));
  TransformedState state = toState(c, 5.f, 1000.f, topHeight);
  const double expected[] = {2.35, 0.52};
  for (const double basalArea : expected) {
    stepBackward(setUp, state);
    EXPECT_TRUE(isAbout(fromState(c, state).basalArea, basalArea, 0.01));
  }
  stepBackward(setUp, state);
  EXPECT_LT(state.x1.value(), 0.f);
  EXPECT_EQ(errorOf([&] { basalAreaAndStockingFromState(c, state); }), 5);
}

}  // namespace
}  // namespace radiata
