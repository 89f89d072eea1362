// Every stand under every regime as compact records: the figures of each row those of its
// YIELD.csv line, the tables the same for any number of jobs, and a poll that raises stopping
// every run.
#include "yield_columns/grown_tables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/coefficients.h"
#include "tests/support/yield_cases.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/grow_stand.h"

namespace radiata::testing {
namespace {

// Compares what growTables and recordOf give with other routes to the same figures: the CSV text
// of the same row, a run with one job, and a poll that throws. In the first test each row that
// growStand hands over goes both to recordOf and to appendYieldRow, and fieldsOf splits the
// written line for comparison. fieldsOf cuts at every comma and knows no quoting, so the names
// passed in must stay plain. standsOf and regimesOf turn the agreement cases into the two lists
// that growTables crosses.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else if (c != '\n') {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(GrownTables, EachRecordHoldsTheFiguresOfItsCsvLine) {
  const CoefficientSet c = loadCoefficients();
  for (const YieldCase& yieldCase : agreementCases()) {
    SCOPED_TRACE(yieldCase.name);
    growStand(c, yieldCase.stand, yieldCase.regime, [&](const YieldRow& row) {
      const YieldRecord record = recordOf(3, 1, row);
      std::string line;
      appendYieldRow(line, "s", "r", row);
      const std::vector<std::string> fields = fieldsOf(line);
      // A shorter line would make the indexed reads below run past the end of fields, so this must
      // be an ASSERT. Inside the lambda it leaves only the current row, and growth goes on with
      // the next one.
      ASSERT_EQ(fields.size(), yieldColumns().size());
      EXPECT_EQ(std::to_string(record.age), fields[2]);
      EXPECT_EQ(rowKindName(static_cast<RowKind>(record.kind)), fields[3]);
      for (std::size_t k = 0; k < yieldFigureCount; ++k) {
        const float figure = record.figures[k];
        // NaN in a record marks a figure the row does not have, which the CSV line shows as an
        // empty field.
        EXPECT_EQ(std::isnan(figure) ? "" : shortestText(figure),
                  fields[firstYieldFigureColumn + k])
            << yieldColumns()[firstYieldFigureColumn + k].name;
      }
      EXPECT_EQ(cautionWordsOf(record.caution), fields.back());
    });
  }
}

TEST(GrownTables, CautionCodesNameEveryJoinOfTheCautions) {
  EXPECT_EQ(cautionWordsOf(0), "");
  EXPECT_EQ(cautionWordsOf(1), "dense");
  // The code adds bits: 1 is dense, and 6 = 2 + 4 carries the other two cautions.
  EXPECT_EQ(cautionWordsOf(6), "old;young");
  EXPECT_EQ(cautionWordsOf(7), "dense;old;young");
}

std::vector<StandEntry> standsOf(const std::vector<YieldCase>& cases) {
  std::vector<StandEntry> stands;
  for (const YieldCase& yieldCase : cases) stands.push_back(yieldCase.stand);
  return stands;
}
std::vector<Regime> regimesOf(const std::vector<YieldCase>& cases) {
  std::vector<Regime> regimes;
  for (std::size_t i = 0; i < 3 && i < cases.size(); ++i) regimes.push_back(cases[i].regime);
  return regimes;
}

TEST(GrownTables, TheSameTablesForAnyNumberOfJobs) {
  const std::vector<StandEntry> stands = standsOf(agreementCases());
  const std::vector<Regime> regimes = regimesOf(agreementCases());
  const GrownTables summaries = growTables(stands, regimes, 3, KeptOfRuns::summaries);
  ASSERT_EQ(summaries.summaries.size(), stands.size() * regimes.size());
  EXPECT_EQ(summaries.rowCount, 0u);
  for (std::size_t run = 0; run < summaries.summaries.size(); ++run) {
    // Runs go stand by stand with the regime changing fastest: with 3 regimes, run 7 is stand 2
    // under regime 1.
    EXPECT_EQ(summaries.summaries[run].stand, run / regimes.size());
    EXPECT_EQ(summaries.summaries[run].regime, run % regimes.size());
  }
  const GrownTables one = growTables(stands, regimes, 1, KeptOfRuns::rowsAndStops);
  EXPECT_TRUE(one.summaries.empty());  // every agreement case runs to its end
  for (const unsigned jobs : {2u, 5u}) {
    const GrownTables many = growTables(stands, regimes, jobs, KeptOfRuns::rowsAndStops, [] {});
    EXPECT_EQ(many.rowCount, one.rowCount);
    // The rows are joined before comparing, so the test fixes their overall order but not how they
    // are split into parts.
    std::vector<YieldRecord> a, b;
    for (const auto& part : one.rowParts) a.insert(a.end(), part.begin(), part.end());
    for (const auto& part : many.rowParts) b.insert(b.end(), part.begin(), part.end());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].stand, b[i].stand);
      EXPECT_EQ(a[i].age, b[i].age);
      for (std::size_t k = 0; k < yieldFigureCount; ++k) {
        // NaN never equals itself, so a figure missing on both sides needs its own test.
        EXPECT_TRUE(a[i].figures[k] == b[i].figures[k] ||
                    (std::isnan(a[i].figures[k]) && std::isnan(b[i].figures[k])));
      }
    }
  }
}

TEST(GrownTables, APollThatRaisesStopsEveryRun) {
  // Runs that would take minutes: the poll's exception comes back at its first call.
  const std::vector<StandEntry> stands(2000, agreementCases().front().stand);
  const std::vector<Regime> regimes{{"long", 30000.0f, {}, false}};
  for (const unsigned jobs : {1u, 4u}) {
    int polls = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(growTables(stands, regimes, jobs, KeptOfRuns::summaries,
                            [&] {
                              ++polls;
                              throw std::runtime_error("stop");
                            }),
                 std::runtime_error);
    EXPECT_EQ(polls, 1);
    // The exception alone could also come back after every run had finished; the time limit shows
    // that the runs were cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

}  // namespace
}  // namespace radiata::testing
