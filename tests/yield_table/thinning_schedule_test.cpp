// Where the thinnings fall and what they leave: a rule by age thins at that table age, a rule by
// height at the first age whose top height reaches it, unless that age already has its thinning;
// a thinning whose residual would remove nothing from the stand it meets, or add to it, is skipped
// with a note and the run goes on.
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

struct NothingToRemoveCase {
  const char* name;
  ThinningRule rule;
  const char* note;
};

void PrintTo(const NothingToRemoveCase& c, std::ostream* out) { *out << c.name; }

class NothingToRemoveTest : public ::testing::TestWithParam<NothingToRemoveCase> {};

TEST_P(NothingToRemoveTest, SkipsTheThinningWithANoteAndGrowsOn) {
  const GrownStand grown = grow(stand1000, {"r", 30.0f, {GetParam().rule}});
  EXPECT_TRUE(grown.summary.ok) << grown.summary.status;
  EXPECT_EQ(grown.summary.status, "ok");
  EXPECT_EQ(grown.summary.thinningsDone, 0);
  // A row a year to the end age, none of them a thinning's.
  ASSERT_EQ(grown.rows.size(), 11u);
  EXPECT_EQ(grown.rows.back().age.value(), 30.0f);
  EXPECT_TRUE(rowsOfKind(grown.rows, RowKind::before).empty());
  ASSERT_EQ(grown.summary.notes.size(), 1u);
  EXPECT_EQ(grown.summary.notes[0], GetParam().note);
}

// At age 23 the stand has fewer than its 1,000 stems/ha of age 20 (967.2) and 33 m²/ha; it is the
// first age at which its top height reaches 25 m (25.3 m).
INSTANTIATE_TEST_SUITE_P(
    Rules, NothingToRemoveTest,
    ::testing::Values(
        NothingToRemoveCase{"stocking_above", thinAtAge(23, 5000, 0),
                            "thinning 1 at age 23 skipped: nothing to remove (residual 5000 sph "
                            "against the stand's 967.2 sph)"},
        NothingToRemoveCase{"basal_area_above", thinAtAge(23, 0, 100),
                            "thinning 1 at age 23 skipped: nothing to remove (residual 100 m2/ha "
                            "against the stand's 33 m2/ha)"},
        NothingToRemoveCase{"basal_area_of_both_above", thinAtAge(23, 500, 100),
                            "thinning 1 at age 23 skipped: nothing to remove (residual 500 sph, "
                            "100 m2/ha against the stand's 967.2 sph, 33 m2/ha)"},
        NothingToRemoveCase{"by_height", thinAtHeight(25, 5000, 0),
                            "thinning 1 at age 23 skipped: nothing to remove (residual 5000 sph "
                            "against the stand's 967.2 sph)"},
        NothingToRemoveCase{"no_percent", thinPercentAtAge(23, 0),
                            "thinning 1 at age 23 skipped: nothing to remove (residual 967.2 sph, "
                            "33 m2/ha against the stand's 967.2 sph, 33 m2/ha)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
