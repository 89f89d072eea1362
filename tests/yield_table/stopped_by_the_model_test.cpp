// A projection that leaves the model's range stops the run: the summary names the error number and
// the age that could not be made, the rows before it stand, and they are the rows the interactive
// program shows before it reports the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_run.h"
#include "grown_stand.h"
#include "interactive_answers.h"
#include "interactive_table.h"

namespace radiata::testing {
namespace {

// A young stand run back towards age 1 passes the start of its height growth.
const StandEntry youngStand{"young", 29.0f, 10.0f, 0.0f, 800.0f, 18.0f};
const Regime backToAgeOne{"back", 1.0f, {}};

TEST(StoppedByTheModel, KeepsTheRowsBeforeTheAgeThatFailed) {
  const GrownStand grown = grow(youngStand, backToAgeOne);
  ASSERT_FALSE(grown.rows.empty());
  const float lastAge = grown.rows.back().age.value();
  EXPECT_GT(lastAge, 1.0f);
  EXPECT_FALSE(grown.summary.ok);
  EXPECT_EQ(grown.summary.status,
            "error 5 at age " + std::to_string(static_cast<int>(lastAge) - 1));
  EXPECT_TRUE(grown.summary.anyRow);
  EXPECT_EQ(grown.summary.endAge.value(), lastAge);
  float age = 10.0f;
  for (const YieldRow& row : grown.rows) EXPECT_EQ(row.age.value(), age--);
}

TEST(StoppedByTheModel, RowsAreTheInteractiveProgramsUpToItsErrorReport) {
  const GrownStand grown = grow(youngStand, backToAgeOne);
  const DialogueRun run = runDialogueOn(interactiveAnswers(youngStand, backToAgeOne, grown.rows));
  std::vector<std::string> rows;
  for (const YieldRow& row : grown.rows) rows.push_back(tableRowText(row));
  EXPECT_EQ(tableRowsIn(run.output), rows);
  EXPECT_NE(run.output.find("\r\nValue out of range (error 5 at line "), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace radiata::testing
