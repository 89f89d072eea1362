// A regime meets stands of every age: a thinning whose time lies before the start is passed (or,
// if it says so, done at the start), one whose trigger is never reached is noted, an end age on
// the other side of the start from the regime's direction leaves the stand at its start; and the
// summary says how the stand started, how many thinnings were done, whether MAI culminated and
// where the stand left the model's reliable range.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/yield_cases.h"
#include "tests/yield_table/grown_stand.h"
#include "yield_csv/yield_csv.h"

namespace radiata::testing {
namespace {

// Site index 29 given at age 24: about 33.8 m tall, well past 17 m.
const StandEntry old24{"old", 29.0f, 24.0f, 0.0f, 1000.0f, 45.0f};

std::vector<std::string> kindsOf(const GrownStand& grown) {
  std::vector<std::string> kinds;
  for (const YieldRow& row : grown.rows) kinds.emplace_back(rowKindName(row.kind));
  return kinds;
}

ThinningRule overdue(ThinningRule rule) {
  rule.applyIfPassed = true;
  return rule;
}

TEST(StandsOfEveryAge, AThinningWhoseTimeLiesBeforeTheStartIsPassedWithANote) {
  const GrownStand grown =
      grow(old24, {"r", 27.0f, {thinAtHeight(17, 400, 0), thinAtAge(20, 500, 0)}});
  EXPECT_EQ(grown.summary.status, "ok");
  EXPECT_EQ(kindsOf(grown), (std::vector<std::string>{"start", "grow", "grow", "grow"}));
  EXPECT_EQ(grown.summary.thinningsDone, 0);
  ASSERT_GE(grown.summary.notes.size(), 2u);
  EXPECT_EQ(grown.summary.notes[0],
            "thinning 1 passed: top height 17 m reached before the start (33.8 m at age 24)");
  EXPECT_EQ(grown.summary.notes[1], "thinning 2 passed: age 20 lies before the start at age 24");
}

TEST(StandsOfEveryAge, AnAgeThinningIsPassedOnlyWhenItsAgeLiesBeforeTheStart) {
  struct Case {
    float age;
    std::vector<std::string> kinds;
    int done;
  };
  for (const Case& c : {Case{23.0f, {"start", "grow", "grow"}, 0},
                        Case{24.0f, {"before", "after", "grow", "grow"}, 1},
                        Case{25.0f, {"start", "before", "after", "grow"}, 1}}) {
    const GrownStand grown = grow(old24, {"r", 26.0f, {thinAtAge(c.age, 500, 0)}});
    EXPECT_EQ(kindsOf(grown), c.kinds) << c.age;
    EXPECT_EQ(grown.summary.thinningsDone, c.done) << c.age;
    if (c.done == 0) {
      EXPECT_GT(grown.rows.back().stocking.value(), 500.0f) << "not thinned";
    }
  }
}

TEST(StandsOfEveryAge, APercentThinningLeavesThatShareOfTheBasalArea) {
  // Checked against the rows' own figures: the after row's basal area is (100 - p) % of the
  // before row's, and the removed basal area the difference.
  for (const float percent : {12.5f, 35.0f, 60.0f}) {
    const GrownStand grown = grow({"s", 29.0f, 12.0f, 0.0f, 900.0f, 20.0f},
                                  {"r", 18.0f, {thinPercentAtAge(15, percent)}});
    const auto after = std::find_if(grown.rows.begin(), grown.rows.end(),
                                    [](const YieldRow& row) { return row.kind == RowKind::after; });
    ASSERT_NE(after, grown.rows.end()) << percent;
    const YieldRow& before = *(after - 1);
    ASSERT_EQ(before.kind, RowKind::before);
    const double share = (100.0 - percent) / 100.0;
    EXPECT_NEAR(after->basalArea.value(), before.basalArea.value() * share,
                1e-5 * before.basalArea.value())
        << percent;
    EXPECT_NEAR(after->removed->basalArea.value(),
                before.basalArea.value() - after->basalArea.value(), 1e-5)
        << percent;
  }
}

TEST(StandsOfEveryAge, AThinningThatAppliesIfPassedIsDoneAtTheStart) {
  const GrownStand grown = grow(old24, {"r", 26.0f, {overdue(thinAtHeight(17, 400, 0))}});
  EXPECT_EQ(kindsOf(grown), (std::vector<std::string>{"before", "after", "grow", "grow"}));
  EXPECT_EQ(grown.rows[1].stocking.value(), 400.0f);
  EXPECT_EQ(grown.summary.thinningsDone, 1);
  EXPECT_EQ(grown.summary.notes.at(0),
            "thinning 1 overdue: top height 17 m reached before the start (33.8 m at age 24), "
            "done from the start");
}

TEST(StandsOfEveryAge, ATriggerNotReachedByTheEndAgeIsNoted) {
  const GrownStand grown =
      grow({"young", 29.0f, 10.0f, 0.0f, 1000.0f, 18.0f}, {"r", 14.0f, {thinAtHeight(30, 400, 0)}});
  EXPECT_EQ(grown.summary.status, "ok");
  ASSERT_EQ(grown.summary.notes.size(), 1u);
  EXPECT_EQ(grown.summary.notes[0],
            "thinning 1 not reached: top height 30 m by the last age 14 (20.3 m)");
}

TEST(StandsOfEveryAge, AnEndAgeBeforeTheStartLeavesTheStandUngrownUnlessTheRegimeGrowsBack) {
  const GrownStand forward = grow(old24, {"r", 20.0f, {}});
  ASSERT_EQ(forward.rows.size(), 1u);
  EXPECT_EQ(forward.rows[0].kind, RowKind::start);
  EXPECT_EQ(forward.summary.status, "ok");
  EXPECT_EQ(forward.summary.notes.at(0),
            "end age 20 lies before the start at age 24: not grown (direction = back grows a "
            "stand back in time)");
  const GrownStand back = grow(old24, {"r", 20.0f, {}, true});
  EXPECT_EQ(kindsOf(back), (std::vector<std::string>{"start", "grow", "grow", "grow", "grow"}));
  EXPECT_EQ(back.rows.back().age.value(), 20.0f);
  // A regime that grows back meets a stand younger than its end age at its start.
  const GrownStand younger = grow(old24, {"r", 30.0f, {}, true});
  EXPECT_EQ(younger.rows.size(), 1u);
  EXPECT_EQ(younger.summary.notes.at(0),
            "end age 30 lies after the start at age 24: not grown (the regime grows back)");
}

TEST(StandsOfEveryAge, MaiCulminatesOnlyWhereItFellAfterItsMaximum) {
  const StandEntry stand{"s", 29.0f, 10.0f, 0.0f, 800.0f, 18.0f};
  const GrownStand shortRun = grow(stand, {"r", 20.0f, {}});
  EXPECT_FALSE(shortRun.summary.maiCulminated);
  EXPECT_EQ(shortRun.summary.maxMaiAge.value().value(), 20.0f);
  const GrownStand longRun = grow(stand, {"r", 80.0f, {}});
  EXPECT_TRUE(longRun.summary.maiCulminated);
  EXPECT_LT(longRun.summary.maxMaiAge.value().value(), 80.0f);
}

TEST(StandsOfEveryAge, TheSummarySaysHowTheStandStarted) {
  struct Case {
    StandEntry stand;
    const char* estimated;
  };
  const Case cases[] = {
      {{"si and age", 29.0f, 12.3f, 0.0f, 800.0f, 18.0f}, "top_height_m"},
      {{"age and height", 0.0f, 20.0f, 21.84f, 1000.0f, 25.0f}, "site_index_m"},
      {{"site index alone", 30.0f, 0.0f, 0.0f, 1000.0f, 0.0f}, "age_yr;top_height_m"},
      {{"all three", 30.0f, 10.0f, 15.0f, 1000.0f, 20.0f}, ""},
  };
  for (const Case& c : cases) {
    const GrownStand grown = grow(c.stand, {"r", 30.0f, {}});
    EXPECT_EQ(grown.summary.estimated, c.estimated) << c.stand.id;
    ASSERT_TRUE(grown.summary.startAge) << c.stand.id;
    EXPECT_EQ(grown.summary.startAge->value(), grown.rows.front().age.value()) << c.stand.id;
    EXPECT_EQ(grown.summary.startTopHeight->value(), grown.rows.front().topHeight.value());
    EXPECT_TRUE(grown.summary.siteIndex);
  }
}

TEST(StandsOfEveryAge, RowsOutsideTheReliableRangeSayWhyAndTheFirstIsNoted) {
  // A very young stand, then a dense one: 1,000 stems/ha from 7 m grow past 20 m²/ha plus the
  // top height.
  const GrownStand grown = grow({"s", 30.0f, 0.0f, 0.0f, 3000.0f, 0.0f}, {"r", 40.0f, {}});
  EXPECT_FALSE(grown.rows.front().caution.any());
  const auto firstDense = std::find_if(grown.rows.begin(), grown.rows.end(),
                                       [](const YieldRow& row) { return row.caution.dense; });
  ASSERT_NE(firstDense, grown.rows.end());
  EXPECT_GT(firstDense->basalArea.value(), 20 + firstDense->topHeight.value());
  EXPECT_TRUE(grown.rows.back().caution.old);
  ASSERT_FALSE(grown.summary.notes.empty());
  EXPECT_EQ(grown.summary.notes.back(),
            "outside the model's reliable range from age " +
                std::to_string(static_cast<int>(firstDense->age.value())) +
                ": dense (basal area above 20 m2/ha plus the top height)");
  const GrownStand young = grow({"s", 20.0f, 3.0f, 0.0f, 1000.0f, 1.0f}, {"r", 4.0f, {}});
  EXPECT_TRUE(young.rows.front().caution.young);
}

}  // namespace
}  // namespace radiata::testing
