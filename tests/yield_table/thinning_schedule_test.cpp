// Where the thinnings fall and what they leave: a rule by age thins at that table age, a rule by
// height at the first age whose top height reaches it, unless that age already has its thinning;
// a residual above the stand it meets stops the run; a thinning that removes nothing leaves the
// stand as it is, with no mean diameter of the removed trees.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/yield_cases.h"
#include "tests/yield_table/grown_stand.h"

namespace radiata::testing {
namespace {

std::vector<const YieldRow*> rowsOfKind(const std::vector<YieldRow>& rows, RowKind kind) {
  std::vector<const YieldRow*> found;
  for (const YieldRow& row : rows) {
    if (row.kind == kind) found.push_back(&row);
  }
  return found;
}

class ThinningScheduleTest : public ::testing::TestWithParam<YieldCase> {};

// The cases list each regime's thinnings in the order in which they fall.
TEST_P(ThinningScheduleTest, EachThinningFallsWhereItsTriggerSays) {
  const YieldCase& c = GetParam();
  const GrownStand grown = grow(c.stand, c.regime);
  const std::vector<const YieldRow*> thinned = rowsOfKind(grown.rows, RowKind::before);
  if (c.regime.endAge < grown.rows.front().age) {
    EXPECT_TRUE(thinned.empty()) << "a stand run back is not thinned";
    return;
  }
  ASSERT_EQ(thinned.size(), c.regime.thinnings.size());
  std::set<float> thinningAges;
  for (const YieldRow* row : thinned) thinningAges.insert(row->age.value());

  for (std::size_t i = 0; i < thinned.size(); ++i) {
    const ThinningRule& rule = c.regime.thinnings[i];
    const float age = thinned[i]->age.value();
    SCOPED_TRACE("thinning " + std::to_string(i + 1) + " at age " + std::to_string(age));
    if (rule.trigger == ThinningRule::Trigger::age) {
      EXPECT_EQ(age, rule.at.value());
      continue;
    }
    EXPECT_GE(thinned[i]->topHeight.value(), rule.at.value());
    // Every earlier age at which the stand stood as tall had a thinning of its own.
    for (const YieldRow& row : grown.rows) {
      if (row.age.value() < age && row.topHeight >= rule.at) {
        EXPECT_EQ(thinningAges.count(row.age.value()), 1u) << "reached at age " << row.age.value();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinningScheduleTest, ::testing::ValuesIn(agreementCases()),
                         [](const auto& info) { return info.param.name; });

const StandEntry stand1000{"s", 0.0f, 20.0f, 21.84f, 1000.0f, 25.0f};

struct ResidualAboveCase {
  const char* name;
  ThinningRule rule;
  const char* status;
};

void PrintTo(const ResidualAboveCase& c, std::ostream* out) { *out << c.name; }

class ResidualAboveTheStandTest : public ::testing::TestWithParam<ResidualAboveCase> {};

TEST_P(ResidualAboveTheStandTest, StopsTheRunBeforeTheThinningAge) {
  const GrownStand grown = grow(stand1000, {"r", 30.0f, {GetParam().rule}});
  EXPECT_FALSE(grown.summary.ok);
  EXPECT_EQ(grown.summary.status, GetParam().status);
  // The rows of the ages before stand, and none of the thinning age.
  ASSERT_EQ(grown.rows.size(), 3u);
  EXPECT_EQ(grown.rows.back().age.value(), 22.0f);
  EXPECT_EQ(grown.rows.back().kind, RowKind::grow);
  EXPECT_EQ(grown.summary.endAge.value(), 22.0f);
}

// At age 23 the stand has fewer than its 1,000 stems/ha of age 20 and far less than 100 m²/ha; it
// is the first age at which its top height reaches 25 m (25.3 m).
INSTANTIATE_TEST_SUITE_P(
    Rules, ResidualAboveTheStandTest,
    ::testing::Values(ResidualAboveCase{"stocking", thinAtAge(23, 5000, 0),
                                        "thinning at age 23: residual above the stand"},
                      ResidualAboveCase{"basal_area", thinAtAge(23, 0, 100),
                                        "thinning at age 23: residual above the stand"},
                      ResidualAboveCase{"basal_area_of_both", thinAtAge(23, 500, 100),
                                        "thinning at age 23: residual above the stand"},
                      ResidualAboveCase{"by_height", thinAtHeight(25, 5000, 0),
                                        "thinning at age 23: residual above the stand"}),
    [](const auto& info) { return info.param.name; });

TEST(ThinningThatRemovesNothing, LeavesTheStandWithNoRemovedMeanDiameter) {
  const GrownStand grown = grow(stand1000, {"r", 23.0f, {thinPercentAtAge(21, 0)}});
  ASSERT_TRUE(grown.summary.ok) << grown.summary.status;
  const std::vector<const YieldRow*> before = rowsOfKind(grown.rows, RowKind::before);
  const std::vector<const YieldRow*> after = rowsOfKind(grown.rows, RowKind::after);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]->stocking.value(), before[0]->stocking.value());
  EXPECT_EQ(after[0]->basalArea.value(), before[0]->basalArea.value());
  EXPECT_EQ(after[0]->volume.value(), before[0]->volume.value());
  ASSERT_TRUE(after[0]->removed);
  EXPECT_EQ(after[0]->removed->stocking.value(), 0.0f);
  EXPECT_EQ(after[0]->removed->basalArea.value(), 0.0f);
  EXPECT_FALSE(after[0]->removed->meanDbh);
  EXPECT_EQ(after[0]->removed->volume.value(), 0.0f);
  EXPECT_EQ(grown.summary.removedVolume.value(), 0.0f);
}

}  // namespace
}  // namespace radiata::testing
