// A stand's runs under several regimes grown a year at a time in turn give each run the rows and
// the summary it has grown alone: runs of different lengths, runs that thin, one run back in time,
// and runs that the model or a thinning stops early, side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/yield_table/grown_stand.h"
#include "yield_csv/yield_csv.h"

namespace radiata::testing {
namespace {

ThinningRule atHeight(float metres, float stocking) {
  ThinningRule rule;
  rule.trigger = ThinningRule::Trigger::topHeight;
  rule.at = metres;
  rule.stocking = stocking;
  return rule;
}

ThinningRule atAge(float years, float percent) {
  ThinningRule rule;
  rule.at = years;
  rule.byPercent = true;
  rule.removeBasalAreaPercent = percent;
  return rule;
}

// Every row and the summary as the CSV writes them.
std::string textOf(const std::vector<YieldRow>& rows, const Summary& summary) {
  std::string text;
  for (const YieldRow& row : rows) appendYieldRow(text, "s", "r", row);
  appendSummaryRow(text, "s", "r", summary);
  return text;
}

TEST(RegimesInTurn, EachRunIsTheRunItWouldBeAlone) {
  const std::vector<Regime> regimes{
      {"unthinned", 45.0f, {}},
      {"thinned twice", 40.0f, {atHeight(12.0f, 500.0f), atAge(25.0f, 30.0f)}},
      {"short", 12.0f, {}},
      {"back", 1.0f, {}},  // stopped by the model on the way back
      {"residual above", 30.0f, {atHeight(14.0f, 5000.0f)}},  // stopped at its thinning
  };
  const std::vector<StandEntry> stands{
      {"young", 29.0f, 10.0f, 0.0f, 800.0f, 18.0f},
      {"from 7 m", 24.0f, 0.0f, 0.0f, 1200.0f, 0.0f},
      {"fractional age", 0.0f, 8.4f, 9.5f, 900.0f, 12.0f},
      {"past the last table age", 29.0f, 40000.0f, 0.0f, 800.0f, 18.0f},
  };
  static const CoefficientSet coefficients = loadCoefficients();
  for (const StandEntry& stand : stands) {
    std::vector<std::vector<YieldRow>> rows(regimes.size());
    const std::vector<Summary> summaries =
        growStandUnderRegimes(coefficients, stand, regimes,
                              [&](std::size_t r, const YieldRow& row) { rows[r].push_back(row); });
    ASSERT_EQ(summaries.size(), regimes.size());
    if (stand.id == "young") {
      EXPECT_EQ(summaries[3].errorNumber, 5);
      EXPECT_NE(summaries[4].status.find("residual above the stand"), std::string::npos);
    }
    for (std::size_t r = 0; r < regimes.size(); ++r) {
      const GrownStand alone = grow(stand, regimes[r]);
      EXPECT_EQ(textOf(rows[r], summaries[r]), textOf(alone.rows, alone.summary))
          << stand.id << " under " << regimes[r].name;
      EXPECT_EQ(summaries[r].ok, alone.summary.ok);
      EXPECT_EQ(summaries[r].errorNumber, alone.summary.errorNumber);
    }
  }
}

}  // namespace
}  // namespace radiata::testing
