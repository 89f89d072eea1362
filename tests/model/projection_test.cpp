// The projection engine: the set-up of a site, the start of a projection with the move of a
// fractional age to the nearest whole year, the years forwards and backwards, and where each of
// them fails.
#include "model/projection.h"

#include <gtest/gtest.h>

#include "model/height_curve.h"
#include "model/stand_measures.h"
#include "model/transforms.h"
#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

// Site index 29, 800 stems/ha and 18 m²/ha at age 12.3, with the top height of the curve.
Stand site29At12_3() { return Stand{29.f, 12.3f, 17.51862f, 800.f, 18.f}; }

// The built-in coefficients with some of them changed by hand.
CoefficientSet changed(void (*change)(CoefficientSet&)) {
  CoefficientSet c = builtIn();
  change(c);
  return c;
}

ProjectedStand yearsOn(const Projection& p, ProjectedStand stand, int years, Direction direction) {
  for (int year = 0; year < years; ++year) stand = stepYear(builtIn(), p.setUp, stand, direction);
  return stand;
}

// The stand is the same to single-precision rounding, within a relative error that grows with
// the number of roundings between the two; stocking comes back least exactly, as x2 +
// stockingShift is a small difference near 5.6.
void expectSameStand(const Stand& actual, const Stand& expected, float relative, const char* what) {
  EXPECT_EQ(actual.siteIndex.value(), expected.siteIndex.value()) << what;
  EXPECT_EQ(actual.age.value(), expected.age.value()) << what;
  EXPECT_NEAR(actual.basalArea.value(), expected.basalArea.value(),
              relative * expected.basalArea.value())
      << what;
  EXPECT_NEAR(actual.topHeight.value(), expected.topHeight.value(),
              relative * expected.topHeight.value())
      << what;
  EXPECT_NEAR(actual.stocking.value(), expected.stocking.value(), 0.1f) << what;
}

TEST(ProjectionSetUp, TransitionForSiteIndex29) {
  const ProjectionSetUp setUp = startProjection(builtIn(), site29At12_3()).setUp;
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

// The set-up depends on the site index alone: another stand of the same site has the same one.
TEST(ProjectionSetUp, DependsOnTheSiteIndexAlone) {
  const ProjectionSetUp a = startProjection(builtIn(), site29At12_3()).setUp;
  const ProjectionSetUp b =
      startProjection(builtIn(), Stand{29.f, 6.f, 7.265438f, 1000.f, 5.f}).setUp;
  EXPECT_EQ(a.factors.rate.value(), b.factors.rate.value());
  EXPECT_EQ(a.factors.heightDecay.value(), b.factors.heightDecay.value());
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(a.stepFwd[i][j].value(), b.stepFwd[i][j].value()) << i + 1 << "," << j + 1;
      EXPECT_EQ(a.stepBack[i][j].value(), b.stepBack[i][j].value()) << i + 1 << "," << j + 1;
    }
  }
}

// A backward year undoes a forward one: the two matrices, with the height term, are inverse.
TEST(ProjectionSetUp, BackwardTransitionInvertsTheForwardOne) {
  const ProjectionSetUp setUp = startProjection(builtIn(), site29At12_3()).setUp;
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

// With the factors of a real site the transition terms never fail; a hand-made coefficient set
// makes a chosen kind of term fail, and the step named is the kind of term being added.
TEST(ProjectionSetUp, HandMadeCoefficientsNameTheFailingTerm) {
  struct Case {
    const char* name;
    CoefficientSet coefficients;
    int error;
    ModelStep step;
  };
  const Case cases[] = {
      // eigC(1,1) times eigD(1,1) and a mode factor near 0.97.
      {"a mode term beyond the single range", changed([](CoefficientSet& c) {
         c.eigC[0][0] = 3e38f;
         c.eigD[0][0] = 2.f;
       }),
       6, ModelStep::forwardModeTerm},
      // exp(lambda · rate) is 0 in single precision.
      {"mode factor 1 of zero", changed([](CoefficientSet& c) { c.lambda1 = -1e6f; }), 11,
       ModelStep::backwardModeTerm},
      {"mode factor 2 of zero", changed([](CoefficientSet& c) { c.lambda2 = -1e6f; }), 11,
       ModelStep::backwardModeTerm},
      // Row 3 of the mode terms near 2.9e38, then the height term adds 0.93e38.
      {"a height term beyond the single range", changed([](CoefficientSet& c) {
         c.eigC[2][0] = 3e38f;
         c.eigD[2][0] = 1e38f;
       }),
       6, ModelStep::forwardHeightTerm},
      // A curve that starts a ten-thousandth of a year before the base age has a site rate near
      // 15,000 a year, and exp(−rate) is 0; with no mode growth the mode terms still pass.
      {"a height decay of zero", changed([](CoefficientSet& c) {
         c.ageShift = 19.9999f;
         c.lambda1 = 0.f;
         c.lambda2 = 0.f;
       }),
       11, ModelStep::backwardHeightTerm},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(failsIn([&] { startProjection(k.coefficients, site29At12_3()); }, k.error, k.step))
        << k.name;
  }
}

TEST(StartProjection, FailuresNameTheirStep) {
  const CoefficientSet& c = builtIn();
  // An amplitude, or a state made from the amplitudes, beyond the single range in the alignment;
  // a whole age is not aligned.
  const CoefficientSet hugeAmplitude = changed([](CoefficientSet& c) { c.eigC[0][0] = 3e38f; });
  const CoefficientSet hugeStateWeight = changed([](CoefficientSet& c) { c.eigD[1][0] = 3e38f; });
  struct Case {
    const char* name;
    std::function<void()> operation;
    int error;
    ModelStep step;
  };
  const Case cases[] = {
      {"site index 52, above the asymptote",
       [&] {
         startProjection(c, Stand{52.f, 20.f, 52.f, 1000.f, 20.f});
       },
       5, ModelStep::growthFactors},
      {"site index 60",
       [&] {
         startProjection(c, Stand{60.f, 20.f, 60.f, 1000.f, 20.f});
       },
       5, ModelStep::growthFactors},
      {"the negative basal area of 6,000 stems/ha at 7 m",
       [&] {
         startProjection(c, Stand{30.f, 5.541935f, 7.f, 6000.f, basalAreaAt7m(6000.f)});
       },
       5, ModelStep::initialState},
      {"no stocking",
       [&] {
         startProjection(c, Stand{29.f, 12.f, 17.f, 0.f, 18.f});
       },
       5, ModelStep::initialState},
      // Age -2.554568 is aligned to -3, before the curve starts from zero height at -2.5793.
      {"a height just above zero",
       [&] {
         startProjection(c, Stand{29.f, -2.554568f, 1e-5f, 1000.f, 20.f});
       },
       5, ModelStep::alignedStand},
      {"a huge amplitude", [&] { startProjection(hugeAmplitude, site29At12_3()); }, 6,
       ModelStep::alignedAmplitudes},
      {"a huge state weight", [&] { startProjection(hugeStateWeight, site29At12_3()); }, 6,
       ModelStep::alignedState},
  };
  for (const Case& k : cases) EXPECT_TRUE(failsIn(k.operation, k.error, k.step)) << k.name;
  for (const CoefficientSet* huge : {&hugeAmplitude, &hugeStateWeight}) {
    EXPECT_EQ(errorOf([&] {
                startProjection(*huge, Stand{29.f, 12.f, 17.02543f, 802.f, 17.f});
              }),
              0);
  }
}

// The figures of a sample session: the stand aligned to age 12, then the table rows of ages 13
// to 15, with their mean diameter and volume.
TEST(StartProjection, Site29AlignedBackTo12AndProjectedTo15) {
  const Projection p = startProjection(builtIn(), site29At12_3());
  struct Row {
    float age;
    double topHeight, stocking, basalArea, meanDbh, volume;
  };
  const Row rows[] = {{12, 17.0, 802, 17.0, 16.4, 103},
                      {13, 18.7, 794, 20.3, 18.0, 132},
                      {14, 20.3, 786, 23.6, 19.5, 165},
                      {15, 21.8, 776, 26.8, 21.0, 199}};
  ProjectedStand s = p.start;
  for (const Row& row : rows) {
    if (row.age > 12) s = stepYear(builtIn(), p.setUp, s, Direction::forward);
    EXPECT_EQ(s.stand.age.value(), row.age);
    EXPECT_TRUE(isAbout(s.stand.topHeight, row.topHeight, 0.1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(s.stand.stocking, row.stocking, 1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(s.stand.basalArea, row.basalArea, 0.1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(meanDbh(s.stand), row.meanDbh, 0.1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(standVolume(s.stand), row.volume, 1)) << "age " << row.age;
  }
  EXPECT_TRUE(isAbout(p.start.stand.topHeight, 17.03, 0.01));
}

// Eight years on from age 12 the stand has grown along the curve of its site to the site index;
// every year its stocking falls and its top height rises, on the curve.
TEST(StartProjection, Site29ReachesItsSiteIndexAtAge20) {
  const CoefficientSet& c = builtIn();
  const Projection p = startProjection(c, site29At12_3());
  ProjectedStand s = p.start;
  for (int age = 13; age <= 20; ++age) {
    const Stand before = s.stand;
    s = stepYear(c, p.setUp, s, Direction::forward);
    EXPECT_LT(s.stand.stocking.value(), before.stocking.value()) << "age " << age;
    EXPECT_GT(s.stand.topHeight.value(), before.topHeight.value()) << "age " << age;
    EXPECT_TRUE(isAbout(s.stand.topHeight, estimateTopHeight(c, 29.f, s.stand.age).value(), 0.0001))
        << "age " << age;
  }
  EXPECT_EQ(s.stand.age.value(), 20.f);
  EXPECT_TRUE(isAbout(s.stand.topHeight, 29.00, 0.01));
  EXPECT_TRUE(isAbout(s.stand.stocking, 722, 1));
  EXPECT_TRUE(isAbout(s.stand.basalArea, 42.2, 0.1));
}

// A fraction below a half goes down, one of a half or more up, with the stand moved along the
// curve of its site; a whole age is not moved, and the stand is the one entered, bit for bit.
TEST(StartProjection, AFractionalAgeGoesToTheNearestWholeYear) {
  const CoefficientSet& c = builtIn();
  struct Case {
    float age, alignedAge;
  };
  const Case cases[] = {{12.3f, 12}, {12.49f, 12}, {12.5f, 13}, {12.7f, 13}, {5.5f, 6}};
  for (const Case& k : cases) {
    const Stand entered{29.f, k.age, estimateTopHeight(c, 29.f, k.age), 800.f, 18.f};
    const Stand start = startProjection(c, entered).start.stand;
    EXPECT_EQ(start.age.value(), k.alignedAge) << "age " << k.age;
    EXPECT_TRUE(isAbout(start.topHeight, estimateTopHeight(c, 29.f, k.alignedAge).value(), 0.0001))
        << "age " << k.age;
    if (k.alignedAge > k.age) {
      EXPECT_LT(start.stocking.value(), entered.stocking.value()) << "age " << k.age;
      EXPECT_GT(start.basalArea.value(), entered.basalArea.value()) << "age " << k.age;
    } else {
      EXPECT_GT(start.stocking.value(), entered.stocking.value()) << "age " << k.age;
      EXPECT_LT(start.basalArea.value(), entered.basalArea.value()) << "age " << k.age;
    }
  }

  const Stand whole{29.f, 12.f, 17.f, 800.f, 18.f};
  const ProjectedStand start = startProjection(c, whole).start;
  EXPECT_EQ(start.stand.siteIndex.value(), whole.siteIndex.value());
  EXPECT_EQ(start.stand.age.value(), whole.age.value());
  EXPECT_EQ(start.stand.topHeight.value(), whole.topHeight.value());
  EXPECT_EQ(start.stand.stocking.value(), whole.stocking.value());
  EXPECT_EQ(start.stand.basalArea.value(), whole.basalArea.value());
  // Its state is that of the stand entered.
  const StandValues back = fromState(c, start.state);
  expectSameStand(Stand{29.f, 12.f, back.topHeight, back.stocking, back.basalArea}, whole, 1e-5f,
                  "the state of a whole age");
}

// A year moves the age by one, keeps the site index, and leaves the stand as the state describes
// it.
TEST(StepYear, TheStandIsTheOneItsStateDescribes) {
  const CoefficientSet& c = builtIn();
  const Projection p = startProjection(c, site29At12_3());
  for (const Direction direction : {Direction::forward, Direction::backward}) {
    const bool forward = direction == Direction::forward;
    const ProjectedStand to = stepYear(c, p.setUp, p.start, direction);
    const char* const name = forward ? "forward" : "backward";
    EXPECT_EQ(to.stand.age.value(), forward ? 13.f : 11.f) << name;
    EXPECT_EQ(to.stand.siteIndex.value(), 29.f) << name;
    const StandValues described = fromState(c, to.state);
    EXPECT_EQ(to.stand.basalArea.value(), described.basalArea.value()) << name;
    EXPECT_EQ(to.stand.stocking.value(), described.stocking.value()) << name;
    EXPECT_EQ(to.stand.topHeight.value(), described.topHeight.value()) << name;
  }
}

TEST(StepYear, ForwardThenBackwardGivesBackTheStand) {
  const CoefficientSet& c = builtIn();
  const Projection p = startProjection(c, site29At12_3());
  const ProjectedStand& start = p.start;
  const ProjectedStand ahead = yearsOn(p, start, 1, Direction::forward);
  expectSameStand(yearsOn(p, ahead, 1, Direction::backward).stand, start.stand, 1e-5f,
                  "a year forward and back");
  const ProjectedStand behind = yearsOn(p, start, 1, Direction::backward);
  expectSameStand(yearsOn(p, behind, 1, Direction::forward).stand, start.stand, 1e-5f,
                  "a year back and forward");

  // Thirty years each round every component: a few units in the last place may remain in the
  // state, a few more in the basal area made from it.
  const ProjectedStand back =
      yearsOn(p, yearsOn(p, start, 15, Direction::forward), 15, Direction::backward);
  EXPECT_NEAR(back.state.x1.value(), start.state.x1.value(), 1e-5f * start.state.x1.value());
  EXPECT_NEAR(back.state.x2.value(), start.state.x2.value(), 1e-5f);
  EXPECT_FLOAT_EQ(back.state.x3.value(), start.state.x3.value());
  expectSameStand(back.stand, start.stand, 1e-4f, "fifteen years forward and back");
}

// A young stand run back: its basal area falls towards zero, and on the third year back x1 falls
// below zero and the basal area cannot be made from the state.
TEST(StepYear, Site29FromAge6FailsOnTheThirdYearBack) {
  const CoefficientSet& c = builtIn();
  const Single topHeight = estimateTopHeight(c, 29.f, 6.f);
  EXPECT_TRUE(isAbout(topHeight, 7.27, 0.01));
  const Projection p = startProjection(c, Stand{29.f, 6.f, topHeight, 1000.f, 5.f});
  struct Row {
    float age;
    double topHeight, stocking, basalArea;
  };
  const Row rows[] = {{5, 5.8, 1004, 2.35}, {4, 4.4, 1006, 0.52}};
  ProjectedStand s = p.start;
  for (const Row& row : rows) {
    s = stepYear(c, p.setUp, s, Direction::backward);
    EXPECT_EQ(s.stand.age.value(), row.age);
    EXPECT_TRUE(isAbout(s.stand.topHeight, row.topHeight, 0.1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(s.stand.stocking, row.stocking, 1)) << "age " << row.age;
    EXPECT_TRUE(isAbout(s.stand.basalArea, row.basalArea, 0.01)) << "age " << row.age;
  }
  EXPECT_TRUE(failsIn([&] { stepYear(c, p.setUp, s, Direction::backward); }, 5,
                      ModelStep::backwardBasalAreaAndStocking));
}

// An older stand lasts longer going back, and fails in the same way.
TEST(StepYear, Site29FromAge30FailsBelowAge11) {
  const CoefficientSet& c = builtIn();
  const Projection p =
      startProjection(c, Stand{29.f, 30.f, estimateTopHeight(c, 29.f, 30.f), 500.f, 40.f});
  const ProjectedStand atAge11 = yearsOn(p, p.start, 19, Direction::backward);
  EXPECT_EQ(atAge11.stand.age.value(), 11.f);
  EXPECT_TRUE(isAbout(atAge11.stand.basalArea, 0.008, 0.001));
  EXPECT_TRUE(failsIn([&] { stepYear(c, p.setUp, atAge11, Direction::backward); }, 5,
                      ModelStep::backwardBasalAreaAndStocking));
}

// A stocking of 1e-10 stems/ha drives x1 below zero in the first year forward.
TEST(StepYear, ATinyStockingFailsInTheFirstYearForward) {
  const CoefficientSet& c = builtIn();
  const Projection p = startProjection(c, Stand{29.f, 10.f, 13.70726f, 1e-10f, 20.f});
  EXPECT_TRUE(failsIn([&] { stepYear(c, p.setUp, p.start, Direction::forward); }, 5,
                      ModelStep::forwardBasalAreaAndStocking));
}

}  // namespace
}  // namespace radiata
