// The commands besides `run`: `grid` grows a stand for each site index and stocking from a top
// height of 7 m, `columns` explains every column, and each command has its help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/coefficients.h"
#include "tests/batch/input_files.h"
#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/yield_cases.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/grow_stand.h"

namespace radiata::testing {
namespace {

// One regime for both sides: the program gets it as a file through regimeFileText, the library as
// this object.
const std::vector<Regime> regimes{{"thinned", 26.0f, {thinAtHeight(14, 400, 0)}}};

TEST(Grid, NamesEachStandAndStartsItAtSevenMetres) {
  const ScratchDirectory scratch;
  // The range takes in both its ends, giving 25, 27.5 and 30, which with two stockings makes six
  // stands.
  const ProgramRun run = runProgram(
      scratch, yieldProgram,
      {"grid", "--site-index", "25:30:2.5", "--stocking", "500,1200",
       scratch.write("regimes.toml", regimeFileText(regimes)), "-o", scratch.path("yield.csv")});
  ASSERT_EQ(run.exitStatus, 0) << run.problem << run.err;

  // Each stand is a site index alone: it starts where its top height reaches 7 m, and its table
  // is the library's for that stand.
  const CoefficientSet coefficients = loadCoefficients();
  // The table is compared as one text, so these loops must run in the order the program writes its
  // stands: each site index in turn, and under it each stocking.
  std::string expected = yieldHeader();
  for (const float siteIndex : {25.0f, 27.5f, 30.0f}) {
    for (const float stocking : {500.0f, 1200.0f}) {
      // The ids take the shortest text of each number, as in si27.5_n500. The zeros are values not
      // given, which leaves the site index and the stocking.
      const StandEntry stand{"si" + shortestText(siteIndex) + "_n" + shortestText(stocking),
                             siteIndex,
                             0.0f,
                             0.0f,
                             stocking,
                             0.0f};
      growStand(coefficients, stand, regimes[0], [&](const YieldRow& row) {
        appendYieldRow(expected, stand.id, regimes[0].name, row);
      });
    }
  }
  EXPECT_EQ(fileText(scratch.path("yield.csv")), expected);
}

TEST(Columns, ExplainsEveryColumnOfTheYieldTableAndTheSummary) {
  const ScratchDirectory scratch;
  const ProgramRun run = runProgram(scratch, yieldProgram, {"columns"});
  ASSERT_EQ(run.exitStatus, 0) << run.problem << run.err;
  // The lists come from the library, so a column added there fails here until the program's output
  // explains it. The check is for presence, not for order.
  for (const auto& columns : {yieldColumns(), summaryColumns()}) {
    for (const ColumnInfo& column : columns) {
      EXPECT_NE(run.out.find(column.name), std::string::npos) << column.name;
      EXPECT_NE(run.out.find(column.meaning), std::string::npos) << column.meaning;
    }
  }
}

TEST(Help, EachCommandHasItsHelpAndTheProgramItsVersion) {
  const ScratchDirectory scratch;
  // No files are given with run and grid, so --help has to be answered before their missing
  // arguments are complained of.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"run", "--help"}, {"grid", "--help"}, {"columns", "--help"}}) {
    const ProgramRun run = runProgram(scratch, yieldProgram, arguments);
    EXPECT_EQ(run.exitStatus, 0) << arguments[0] << " " << run.problem << run.err;
    EXPECT_NE(run.out.find("Usage"), std::string::npos) << arguments[0] << ":\n" << run.out;
  }
  const ProgramRun run = runProgram(scratch, yieldProgram, {"run", "--help"});
  for (const char* option :
       {"--output", "--summary", "--plot", "--jobs", "STANDS.csv", "REGIMES.toml"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  const ProgramRun version = runProgram(scratch, yieldProgram, {"--version"});
  EXPECT_EQ(version.exitStatus, 0) << version.problem;
  // Compared whole, so a change of the version number has to be made here too.
  EXPECT_EQ(version.out, "radiata-yield 1.0\n");
}

}  // namespace
}  // namespace radiata::testing
