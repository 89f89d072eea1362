// The thinning response: the residual stand completed from either value or taken as given, its
// state, what the thinning removed, and where a thinning fails.
#include "model/thinning.h"

#include <gtest/gtest.h>

#include "model/projection.h"
#include "model/stand_measures.h"
#include "model/transforms.h"
#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

// A stand at age 20 (so that its site index is its top height), with its transformed state.
ProjectedStand standAt20(float stocking, float basalArea, float topHeight) {
  return ProjectedStand{Stand{topHeight, 20.f, topHeight, stocking, basalArea},
                        toState(builtIn(), basalArea, stocking, topHeight)};
}

// 1,000 stems/ha and 25 m²/ha at a top height of 21.84 m.
const ProjectedStand& stand1000() {
  static const ProjectedStand stand = standAt20(1000, 25, 21.84f);
  return stand;
}

// The stand of a sample session: site index 29 from age 12.3, projected to age 15, where it has
// about 776 stems/ha, 26.8 m²/ha and 21.8 m.
ProjectedStand sampleSessionAt15() {
  const CoefficientSet& c = builtIn();
  const Projection p = startProjection(c, Stand{29.f, 12.3f, 17.51862f, 800.f, 18.f});
  ProjectedStand s = p.start;
  for (int year = 0; year < 3; ++year) s = stepYear(c, p.setUp, s, Direction::forward);
  return s;
}

TEST(Thinning, TheSampleSessionsThinningTo500Stems) {
  const ProjectedStand before = sampleSessionAt15();
  EXPECT_EQ(before.stand.age.value(), 15.f);
  EXPECT_TRUE(isAbout(before.stand.stocking, 776, 1));
  EXPECT_TRUE(isAbout(before.stand.basalArea, 26.8, 0.1));
  EXPECT_TRUE(isAbout(before.stand.topHeight, 21.8, 0.1));

  const Thinning t = thin(builtIn(), before, 500.f, 0.f);
  const Stand& residual = t.residual.stand;
  EXPECT_EQ(residual.stocking.value(), 500.f);
  EXPECT_TRUE(isAbout(residual.basalArea, 19.9, 0.1));
  EXPECT_TRUE(isAbout(meanDbh(residual), 22.5, 0.1));
  EXPECT_TRUE(isAbout(standVolume(residual), 148, 1));

  EXPECT_EQ(t.removed.stocking.value(), 276.f);
  EXPECT_EQ(t.removed.basalArea.value(), 7.f);
  EXPECT_EQ(t.removed.volume.value(), 51.f);
  EXPECT_EQ(removedMeanDbh(before.stand, residual).value(), 17.9f);
}

TEST(Thinning, OneResidualValueGivesTheOther) {
  const Thinning toStems = thin(builtIn(), stand1000(), 500.f, 0.f);
  EXPECT_EQ(toStems.residual.stand.stocking.value(), 500.f);
  EXPECT_TRUE(isAbout(toStems.residual.stand.basalArea, 15.64, 0.01));

  const Thinning toBasalArea = thin(builtIn(), stand1000(), -1.f, 15.64f);
  EXPECT_EQ(toBasalArea.residual.stand.basalArea.value(), 15.64f);
  EXPECT_TRUE(isAbout(toBasalArea.residual.stand.stocking, 500.2, 0.1));
}

TEST(Thinning, NoThinningGivesBackTheStandBefore) {
  // The exponent is 0, so the basal area before comes back exactly.
  EXPECT_EQ(thin(builtIn(), stand1000(), 1000.f, 0.f).residual.stand.basalArea.value(), 25.f);
  // The relation's two exponents are not exact inverses of each other.
  EXPECT_TRUE(
      isAbout(thin(builtIn(), stand1000(), 0.f, 25.f).residual.stand.stocking, 999.9997, 0.0001));
}

TEST(Thinning, BothValuesStandAsGiven) {
  const Thinning t = thin(builtIn(), stand1000(), 600.f, 20.f);
  EXPECT_EQ(t.residual.stand.stocking.value(), 600.f);
  EXPECT_EQ(t.residual.stand.basalArea.value(), 20.f);
  // Values above those before are accepted, lead above them, and the removal is negative.
  const Thinning up = thin(builtIn(), stand1000(), 1200.f, 0.f);
  EXPECT_GT(up.residual.stand.basalArea.value(), 25.f);
  EXPECT_EQ(up.removed.stocking.value(), -200.f);
  EXPECT_LT(up.removed.basalArea.value(), 0.f);
  EXPECT_LT(up.removed.volume.value(), 0.f);
}

// What was removed and what remains make up the stand before, to the rounding of the report:
// whole stems, tenths of a m²/ha and whole m³/ha.
TEST(Thinning, RemovedAndRemainingMakeUpTheStandBefore) {
  struct Case {
    const char* name;
    ProjectedStand before;
    float stocking, basalArea;
  };
  const Case cases[] = {
      {"the sample session to 500 stems", sampleSessionAt15(), 500, 0},
      {"1,000 stems to 500", stand1000(), 500, 0},
      {"1,000 stems to 15.64 m²", stand1000(), 0, 15.64f},
      {"1,000 stems to 600 and 20 m²", stand1000(), 600, 20},
      {"1,000 stems to 100", stand1000(), 100, 0},
      {"1,000 stems to 999", stand1000(), 999, 0},
      {"1,000 stems to 1,200", stand1000(), 1200, 0},
      {"1,000 stems to none removed", stand1000(), 1000, 25},
  };
  for (const Case& k : cases) {
    const Thinning t = thin(builtIn(), k.before, k.stocking, k.basalArea);
    const Stand& before = k.before.stand;
    const Stand& after = t.residual.stand;
    const Removal& removed = t.removed;
    EXPECT_EQ(removed.stocking.value(), std::floor(removed.stocking.value())) << k.name;
    EXPECT_NEAR(removed.basalArea.value() * 10, std::round(removed.basalArea.value() * 10), 1e-4)
        << k.name;
    EXPECT_EQ(removed.volume.value(), std::floor(removed.volume.value())) << k.name;
    EXPECT_NEAR(removed.stocking.value() + after.stocking.value(), before.stocking.value(), 0.5)
        << k.name;
    EXPECT_NEAR(removed.basalArea.value() + after.basalArea.value(), before.basalArea.value(),
                0.05 + 1e-5)
        << k.name;
    EXPECT_NEAR(removed.volume.value() + standVolume(after).value(), standVolume(before).value(),
                0.5 + 1e-4)
        << k.name;
  }
}

// A thinning changes stocking and basal area alone; the state then describes the residual stand
// at the same top height, and the next year starts from it at the same age.
TEST(Thinning, TheResidualStateDescribesTheResidualStand) {
  const CoefficientSet& c = builtIn();
  const ProjectedStand before = sampleSessionAt15();
  for (const float residualBasalArea : {0.f, 15.f}) {
    const ProjectedStand after = thin(c, before, 500.f, residualBasalArea).residual;
    EXPECT_EQ(after.stand.siteIndex.value(), before.stand.siteIndex.value());
    EXPECT_EQ(after.stand.age.value(), before.stand.age.value());
    EXPECT_EQ(after.stand.topHeight.value(), before.stand.topHeight.value());
    EXPECT_EQ(after.state.x3.value(), before.state.x3.value());
    const StandValues described = fromState(c, after.state);
    EXPECT_NEAR(described.basalArea.value(), after.stand.basalArea.value(),
                1e-5f * after.stand.basalArea.value());
    EXPECT_NEAR(described.stocking.value(), after.stand.stocking.value(), 0.1f);
    EXPECT_NEAR(described.topHeight.value(), after.stand.topHeight.value(),
                1e-5f * after.stand.topHeight.value());
  }
  const Projection p = startProjection(c, Stand{29.f, 12.3f, 17.51862f, 800.f, 18.f});
  const ProjectedStand thinned = thin(c, before, 500.f, 0.f).residual;
  const ProjectedStand next = stepYear(c, p.setUp, thinned, Direction::forward);
  EXPECT_EQ(next.stand.age.value(), 16.f);
  EXPECT_LT(next.stand.stocking.value(), 500.f);
  EXPECT_GT(next.stand.basalArea.value(), thinned.stand.basalArea.value());
  EXPECT_LT(next.stand.basalArea.value(),
            stepYear(c, p.setUp, before, Direction::forward).stand.basalArea.value());
}

TEST(Thinning, FailuresNameTheirStep) {
  const ProjectedStand at22 = standAt20(1000, 25, 22);
  // A top height below zero, which no projection gives, with both residual values given.
  ProjectedStand belowZero = stand1000();
  belowZero.stand.topHeight = -1.f;
  struct Case {
    const char* name;
    ProjectedStand before;
    float stocking, basalArea;
    int error;
    ModelStep step;
  };
  const Case cases[] = {
      {"a basal area 1,200 times the one before", at22, 0, 25000 * 1.2f, 5,
       ModelStep::residualStand},
      {"a derived stocking beyond the single range", at22, 0, 25080, 6, ModelStep::residualStand},
      {"a residual volume beyond the single range", stand1000(), 1000, 1e38f, 6, ModelStep::volume},
      {"a volume before beyond the single range", standAt20(1.4e-45f, 1e30f, 13.70726f), 1, 0, 6,
       ModelStep::volume},
      {"a top height below zero", belowZero, 500, 10, 5, ModelStep::thinnedState},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(
        failsIn([&] { thin(builtIn(), k.before, k.stocking, k.basalArea); }, k.error, k.step))
        << k.name;
  }
  // 800 times the basal area before still gives a stocking.
  EXPECT_EQ(errorOf([&] { thin(builtIn(), at22, 0.f, 25000 * 0.8f); }), 0);
}

TEST(Thinning, RemovedMeanDiameter) {
  const Stand& before = stand1000().stand;
  const auto residual = [&](float stocking, float basalArea) {
    Stand s = before;
    s.stocking = stocking;
    s.basalArea = basalArea;
    return s;
  };
  // 500 stems/ha of 9.36 m²/ha removed: a mean diameter of about 15.44 cm, to a tenth.
  EXPECT_EQ(removedMeanDbh(before, residual(500, 15.64f)).value(), 15.4f);
  // Stems and basal area added rather than removed still have a mean diameter.
  EXPECT_EQ(removedMeanDbh(before, residual(1200, 30)).value(), 17.8f);

  struct Case {
    const char* name;
    float stocking, basalArea;
    int error;
  };
  const Case cases[] = {
      {"nothing removed", 1000, 25, 6},
      {"basal area but no stems removed", 1000, 20, 11},
      {"stems removed and basal area added", 500, 30, 5},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(failsIn([&] { removedMeanDbh(before, residual(k.stocking, k.basalArea)); }, k.error,
                        ModelStep::removedMeanDiameter))
        << k.name;
  }
}

}  // namespace
}  // namespace radiata
