// A projection that leaves the model's range stops the run: the summary names the error number and
// the age that could not be made, the rows before it stand, and they are the rows the interactive
// program shows before it reports the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dialogue_run.h"
#include "tests/support/interactive_answers.h"
#include "tests/support/interactive_table.h"
#include "tests/yield_table/grown_stand.h"

namespace radiata::testing {
namespace {

// A young stand run back towards age 1 passes the start of its height growth.
const StandEntry youngStand{"young", 29.0f, 10.0f, 0.0f, 800.0f, 18.0f};
const Regime backToAgeOne{"back", 1.0f, {}, true};

TEST(StoppedByTheModel, KeepsTheRowsBeforeTheAgeThatFailed) {
  const GrownStand grown = grow(youngStand, backToAgeOne);
  ASSERT_FALSE(grown.rows.empty());
  const float lastAge = grown.rows.back().age.value();
  EXPECT_GT(lastAge, 1.0f);
  EXPECT_FALSE(grown.summary.ok);
  // The status names the error, the part of the model and the stand it last reached.
  EXPECT_EQ(grown.summary.status, "error 5 (outside the model's range) in the year back at age " +
                                      std::to_string(static_cast<int>(lastAge) - 1) +
                                      ": the stand at age 4: 4.4 m, 827.1 sph, 0.6 m2/ha");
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

// A stand older than the last age a table reaches is shown, and then stepped no further: the
// interactive program fails at its step prompt there, and a run that went on would never end.
TEST(StoppedByTheModel, AStandPastTheLastTableAgeStopsAfterItsFirstRow) {
  for (const float age : {32767.0f, 40000.0f, 1e9f}) {
    const StandEntry old{"old", 29.0f, age, 0.0f, 800.0f, 18.0f};
    const GrownStand grown = grow(old, Regime{"back", 30.0f, {}, true});
    ASSERT_EQ(grown.rows.size(), 1u) << age;
    EXPECT_EQ(grown.rows[0].age.value(), age);
    EXPECT_TRUE(grown.summary.status.starts_with(
        "error 6 (a value beyond the single-precision range) in the step past the last age a run "
        "reaches at age " +
        std::to_string(static_cast<long>(age)) + ": the stand at age "))
        << grown.summary.status;
  }
  const StandEntry old{"old", 29.0f, 40000.0f, 0.0f, 800.0f, 18.0f};
  const Regime back{"back", 30.0f, {}, true};
  const GrownStand grown = grow(old, back);
  const DialogueRun run = runDialogueOn(interactiveAnswers(old, back, grown.rows));
  // The age is too wide for its column, so the row is found by its text.
  EXPECT_NE(run.output.find("\r\n" + tableRowText(grown.rows[0]) +
                            "\r\nValue out of range (error 6 at line 490 )"),
            std::string::npos)
      << run.output;
  // A tiny site index starts the stand at an age beyond any whole-number type, written in full.
  const GrownStand ancient = grow({"tiny", 3.11e-44f, 0.0f, 0.0f, 1000.0f, 0.0f}, back);
  EXPECT_TRUE(ancient.summary.status.find(" at age 59992886042806976512: ") != std::string::npos)
      << ancient.summary.status;
  // Up to the last table age a run goes on as the model allows.
  EXPECT_TRUE(grow({"old", 29.0f, 32766.0f, 0.0f, 800.0f, 18.0f}, back)
                  .summary.status.starts_with(
                      "error 5 (outside the model's range) in the year back at age 32752: "));
}

// A stand that fails before it has an age is described by the values the stand list gave: here a
// site index given in feet.
TEST(StoppedByTheModel, AFailureAtTheStartNamesThePartOfTheModelAndTheValuesGiven) {
  const GrownStand grown = grow({"feet", 95.0f, 12.0f, 0.0f, 800.0f, 18.0f}, {"r", 30.0f, {}});
  EXPECT_TRUE(grown.rows.empty());
  EXPECT_EQ(grown.summary.status,
            "error 5 (outside the model's range) in the height curve at the start: site index "
            "95 m, age 12, 800 sph, 18 m2/ha");
}

}  // namespace
}  // namespace radiata::testing
