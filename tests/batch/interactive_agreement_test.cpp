// The yield table radiata-yield writes holds the figures of the interactive program: each stand
// and regime written as a stand list and a regime file, and the yield table's rows, rounded with
// the interactive table's row template, are the rows radiata shows for the replies that grow the
// stand as the table did; its removed values are the numbers of radiata's removal reports.
#include <gtest/gtest.h>

#include "model/coefficients.h"
#include "tests/batch/input_files.h"
#include "tests/batch/programs.h"
#include "tests/batch/yield_csv_rows.h"
#include "tests/support/interactive_answers.h"
#include "tests/support/interactive_table.h"
#include "tests/support/program_run.h"
#include "tests/support/yield_cases.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/grow_stand.h"

namespace radiata::testing {
namespace {

class ProgramAgreementTest : public ::testing::TestWithParam<YieldCase> {};

TEST_P(ProgramAgreementTest, YieldRowsAreTheInteractiveProgramsRows) {
  const YieldCase& c = GetParam();
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", standListText({c.stand}));
  const std::string regimes = scratch.write("regimes.toml", regimeFileText({c.regime}));
  const std::string yield = scratch.path("yield.csv");

  const ProgramRun batch = runProgram(scratch, yieldProgram, {"run", stands, regimes, "-o", yield});
  ASSERT_EQ(batch.exitStatus, 0) << batch.problem << batch.err;
  const std::vector<YieldRow> rows =
      rowsOf(readYieldCsv(fileText(yield)), c.stand.id, c.regime.name);
  ASSERT_FALSE(rows.empty());

  const std::string answers = interactiveAnswers(c.stand, c.regime, rows);
  const ProgramRun interactive = runProgram(scratch, interactiveProgram, {}, answers);
  ASSERT_EQ(interactive.exitStatus, 0) << interactive.problem << "replies:\n" << answers;

  std::vector<std::string> tableRows;
  std::vector<RemovalTexts> removals;
  for (const YieldRow& row : rows) {
    tableRows.push_back(tableRowText(row));
    if (row.removed) removals.push_back(removalTextsOf(*row.removed));
  }
  EXPECT_EQ(tableRowsIn(interactive.out), tableRows) << "replies:\n" << answers;
  EXPECT_EQ(removalReportsIn(interactive.out), removals) << "replies:\n" << answers;
}

// Every stand under every regime, in the order of the stand list and then of the regime file: the
// yield table and the summary are the library's, line for line, and the exit status says whether
// any run stopped early.
TEST(ProgramOutput, IsTheLibrarysYieldTableAndSummaryForEveryStandAndRegime) {
  std::vector<StandEntry> stands;
  std::vector<Regime> regimes;
  for (const YieldCase& c : agreementCases()) {
    stands.push_back(c.stand);
    regimes.push_back(c.regime);
  }
  const CoefficientSet coefficients = loadCoefficients();
  std::string yield = yieldHeader(), summary = summaryHeader();
  bool anyStopped = false;
  for (const StandEntry& stand : stands) {
    for (const Regime& regime : regimes) {
      const Summary s = growStand(coefficients, stand, regime, [&](const YieldRow& row) {
        appendYieldRow(yield, stand.id, regime.name, row);
      });
      appendSummaryRow(summary, stand.id, regime.name, s);
      anyStopped = anyStopped || !s.ok;
    }
  }

  const ScratchDirectory scratch;
  const ProgramRun run =
      runProgram(scratch, yieldProgram,
                 {"run", scratch.write("stands.csv", standListText(stands)),
                  scratch.write("regimes.toml", regimeFileText(regimes)), "-o",
                  scratch.path("yield.csv"), "--summary", scratch.path("summary.csv")});
  EXPECT_EQ(run.exitStatus, anyStopped ? 2 : 0) << run.problem << run.err;
  EXPECT_EQ(fileText(scratch.path("yield.csv")), yield);
  EXPECT_EQ(fileText(scratch.path("summary.csv")), summary);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramAgreementTest, ::testing::ValuesIn(agreementCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
