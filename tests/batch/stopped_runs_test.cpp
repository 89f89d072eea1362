// A run the model stops ends that stand under that regime only: its rows up to the stop and a
// summary saying why, a line on standard error, and the other stands and regimes grown whole; the
// exit status is 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/input_files.h"
#include "tests/batch/programs.h"
#include "tests/batch/yield_csv_rows.h"
#include "tests/support/program_run.h"
#include "tests/support/yield_cases.h"

namespace radiata::testing {
namespace {

// A stocking this small drives the basal-area component below zero in the first year forward.
const StandEntry tinyStocking{"tiny", 29.0f, 10.0f, 0.0f, 1e-10f, 20.0f};
const StandEntry before{"first", 29.0f, 12.3f, 0.0f, 800.0f, 18.0f};
const StandEntry after{"last", 30.0f, 0.0f, 0.0f, 1500.0f, 0.0f};
const std::vector<Regime> regimes{{"plain", 20.0f, {}},
                                  {"thinned", 25.0f, {thinAtAge(15, 500, 0)}}};

// The lines of `text` that start with `prefix`.
std::string linesStartingWith(const std::string& text, const std::string& prefix) {
  std::string found;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start + 1);
    if (line.starts_with(prefix)) found += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return found;
}

struct Output {
  ProgramRun run;
  std::string yield;
  std::string summary;
};

Output runOn(const std::vector<StandEntry>& stands) {
  const ScratchDirectory scratch;
  Output output;
  output.run = runProgram(scratch, yieldProgram,
                          {"run", scratch.write("stands.csv", standListText(stands)),
                           scratch.write("regimes.toml", regimeFileText(regimes)), "-o",
                           scratch.path("yield.csv"), "--summary", scratch.path("summary.csv")});
  output.yield = fileText(scratch.path("yield.csv"));
  output.summary = fileText(scratch.path("summary.csv"));
  return output;
}

TEST(StoppedRun, LeavesTheOtherStandsWholeAndExitsWithStatusTwo) {
  const Output withTiny = runOn({before, tinyStocking, after});
  const Output without = runOn({before, after});
  ASSERT_EQ(without.run.exitStatus, 0) << without.run.problem << without.run.err;

  EXPECT_EQ(withTiny.run.exitStatus, 2) << withTiny.run.problem;
  const std::string stopped =
      "error 5 (outside the model's range) in the year's growth at age 11: the stand at age 10: "
      "13.7 m, 0 sph, 20 m2/ha";
  EXPECT_EQ(withTiny.run.err,
            "radiata-yield: stand \"tiny\", regime \"plain\": " + stopped +
                "\nradiata-yield: stand \"tiny\", regime \"thinned\": " + stopped + "\n");
  for (const std::string id : {"stand_id,", "first,", "last,"}) {
    EXPECT_EQ(linesStartingWith(withTiny.yield, id), linesStartingWith(without.yield, id)) << id;
    EXPECT_EQ(linesStartingWith(withTiny.summary, id), linesStartingWith(without.summary, id))
        << id;
  }

  // The stopped runs keep their first row, the one age that could be made.
  const std::vector<CsvYieldRow> rows = readYieldCsv(withTiny.yield);
  for (const Regime& regime : regimes) {
    const std::vector<YieldRow> tiny = rowsOf(rows, "tiny", regime.name);
    ASSERT_EQ(tiny.size(), 1u) << regime.name;
    EXPECT_EQ(tiny[0].age.value(), 10.0f);
    EXPECT_EQ(tiny[0].kind, RowKind::start);
  }
  for (const Regime& regime : regimes) {
    const std::string stopped =
        "error 5 (outside the model's range) in the year's growth at age 11: the stand at age "
        "10: 13.7 m, 0 sph, 20 m2/ha";
    const std::string line = linesStartingWith(withTiny.summary, "tiny," + regime.name + ",");
    const std::vector<std::string> fields = csvFields(line.substr(0, line.find('\n')));
    ASSERT_GE(fields.size(), 4u) << regime.name << ": " << line;
    EXPECT_EQ(fields[2], stopped) << regime.name;
    EXPECT_EQ(fields[3], "10") << regime.name << ": the age of the last row";
  }
}

}  // namespace
}  // namespace radiata::testing
