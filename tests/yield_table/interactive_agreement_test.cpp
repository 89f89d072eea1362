// A yield table holds the figures of the interactive program: for each stand and regime, the
// replies that grow the stand there as the table grew it give a table whose rows are the yield
// rows in the row template, and removal reports whose numbers are each thinning's removed values
// in the free format.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/dialogue_run.h"
#include "tests/support/interactive_answers.h"
#include "tests/support/interactive_table.h"
#include "tests/support/yield_cases.h"
#include "tests/yield_table/grown_stand.h"

namespace radiata::testing {
namespace {

std::vector<std::string> rowTexts(const std::vector<YieldRow>& rows) {
  std::vector<std::string> texts;
  for (const YieldRow& row : rows) texts.push_back(tableRowText(row));
  return texts;
}

std::vector<RemovalTexts> removalTexts(const std::vector<YieldRow>& rows) {
  std::vector<RemovalTexts> texts;
  for (const YieldRow& row : rows) {
    if (row.removed) texts.push_back(removalTextsOf(*row.removed));
  }
  return texts;
}

class InteractiveAgreementTest : public ::testing::TestWithParam<YieldCase> {};

TEST_P(InteractiveAgreementTest, RowsAndRemovalReportsAreTheInteractiveProgramsOwn) {
  const YieldCase& c = GetParam();
  const GrownStand grown = grow(c.stand, c.regime);
  ASSERT_TRUE(grown.summary.ok) << grown.summary.status;

  const std::string answers = interactiveAnswers(c.stand, c.regime, grown.rows);
  const DialogueRun run = runDialogueOn(answers);
  ASSERT_EQ(run.exitStatus, 0) << "replies:\n" << answers << "output:\n" << run.output;
  EXPECT_EQ(tableRowsIn(run.output), rowTexts(grown.rows)) << "replies:\n" << answers;
  EXPECT_EQ(removalReportsIn(run.output), removalTexts(grown.rows)) << "replies:\n" << answers;
}

// Each thinning of a forward run is applied once, and a residual value the rule gives stands as
// given in the `after` row.
TEST_P(InteractiveAgreementTest, EachThinningLeavesTheResidualItsRuleGives) {
  const YieldCase& c = GetParam();
  const GrownStand grown = grow(c.stand, c.regime);
  std::vector<YieldRow> afterRows;
  for (const YieldRow& row : grown.rows) {
    if (row.kind == RowKind::after) afterRows.push_back(row);
  }
  const bool forward = c.regime.endAge >= grown.rows.front().age;
  ASSERT_EQ(afterRows.size(), forward ? c.regime.thinnings.size() : 0u);
  for (std::size_t i = 0; i < afterRows.size(); ++i) {
    const ThinningRule& rule = c.regime.thinnings[i];
    SCOPED_TRACE("thinning " + std::to_string(i + 1));
    if (rule.stocking > 0) {
      EXPECT_EQ(afterRows[i].stocking.value(), rule.stocking.value());
    }
    if (rule.basalArea > 0) {
      EXPECT_EQ(afterRows[i].basalArea.value(), rule.basalArea.value());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InteractiveAgreementTest, ::testing::ValuesIn(agreementCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
