// Total production, the increments and the summary, worked out again from the rows: total
// production is the standing volume and all volume removed so far (the stand's volume before a
// thinning less its volume after it), MAI total production over age, PAI the change of total
// production since the previous table age, per year; the summary is the last row's and the
// culmination of MAI. Each figure is computed as the rows' own: in the working format, stored once.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "tests/support/yield_cases.h"
#include "tests/yield_table/grown_stand.h"

namespace radiata::testing {
namespace {

std::optional<float> valueOf(const std::optional<Single>& value) {
  if (!value) return std::nullopt;
  return value->value();
}

// The volume removed by the thinnings up to each row: each `after` row adds the stand's volume
// before it less its own.
std::vector<Single> removedVolumeSoFar(const std::vector<YieldRow>& rows) {
  std::vector<Single> removed;
  Single sum = 0.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == RowKind::after && i > 0)
      sum = store(sum + (rows[i - 1].volume - rows[i].volume));
    removed.push_back(sum);
  }
  return removed;
}

class ProductionTest : public ::testing::TestWithParam<YieldCase> {};

TEST_P(ProductionTest, TotalProductionAndIncrementsFollowFromTheRows) {
  const GrownStand grown = grow(GetParam().stand, GetParam().regime);
  ASSERT_FALSE(grown.rows.empty());
  const Single firstAge = grown.rows.front().age;
  const std::vector<Single> removedSoFar = removedVolumeSoFar(grown.rows);
  const YieldRow* previous = nullptr;  // the last row of the previous age
  for (std::size_t i = 0; i < grown.rows.size(); ++i) {
    const YieldRow& row = grown.rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + ", age " + std::to_string(row.age.value()));
    if (row.kind == RowKind::after) {
      ASSERT_GT(i, 0u);
      const YieldRow& before = grown.rows[i - 1];
      ASSERT_EQ(before.kind, RowKind::before);
      // What was removed is the stand before less the residual stand, unrounded, so that the
      // removed volumes and the standing volume make up the total production.
      EXPECT_EQ(row.removed->volume.value(), store(before.volume - row.volume).value());
      EXPECT_EQ(row.removed->stocking.value(), store(before.stocking - row.stocking).value());
      EXPECT_EQ(row.removed->basalArea.value(), store(before.basalArea - row.basalArea).value());
      EXPECT_EQ(row.totalProduction.value(), before.totalProduction.value());
    }
    EXPECT_EQ(row.totalProduction.value(), store(row.volume + removedSoFar[i]).value());
    if (row.age > 0) {
      EXPECT_EQ(valueOf(row.mai), store(row.totalProduction / row.age).value());
    } else {
      EXPECT_FALSE(row.mai);
    }
    if (row.age == firstAge) {
      EXPECT_FALSE(row.pai);
    } else {
      ASSERT_NE(previous, nullptr);
      EXPECT_EQ(valueOf(row.pai),
                store((row.totalProduction - previous->totalProduction) / (row.age - previous->age))
                    .value());
    }
    if (row.kind != RowKind::before) previous = &row;
  }
}

TEST_P(ProductionTest, SummaryIsTheLastRowsAndTheCulminationOfMai) {
  const GrownStand grown = grow(GetParam().stand, GetParam().regime);
  ASSERT_FALSE(grown.rows.empty());
  const YieldRow& last = grown.rows.back();
  const Summary& summary = grown.summary;
  EXPECT_TRUE(summary.ok);
  EXPECT_EQ(summary.status, "ok");
  EXPECT_TRUE(summary.anyRow);
  EXPECT_EQ(summary.endAge.value(), last.age.value());
  EXPECT_EQ(summary.volume.value(), last.volume.value());
  EXPECT_EQ(summary.totalProduction.value(), last.totalProduction.value());
  EXPECT_EQ(summary.removedVolume.value(), removedVolumeSoFar(grown.rows).back().value());

  const YieldRow* culmination = nullptr;  // the first row of the greatest MAI
  for (const YieldRow& row : grown.rows) {
    if (row.mai && (!culmination || *row.mai > *culmination->mai)) culmination = &row;
  }
  ASSERT_NE(culmination, nullptr);
  EXPECT_EQ(valueOf(summary.maxMai), culmination->mai->value());
  EXPECT_EQ(valueOf(summary.maxMaiAge), culmination->age.value());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductionTest, ::testing::ValuesIn(agreementCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
