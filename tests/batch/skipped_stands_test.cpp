// --skip-bad-stands: each stand row that gives no stand is reported with its place and left out,
// the other stands are grown as they would be without it, a closing line counts the runs and the
// stands skipped, and the exit status is 2. Without the flag the same list is bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"

namespace radiata::testing {
namespace {

const std::string header = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";

const std::string regimeFile =
    "[[regime]]\nname = \"plain\"\nend_age_yr = 20\n"
    "\n[[regime]]\nname = \"thinned\"\nend_age_yr = 25\n"
    "[[regime.thinning]]\nage_yr = 15\nstocking_sph = 500\n";

// Good stands with a bad row of each kind between them, and the same good stands alone. A stocking
// this small stops the stand's runs in its first year forward.
const std::string withBadRows = header +
                                "first,29,12.3,,800,18\n"
                                ",,,,,\n"
                                "b,30,,,12o0,\n"
                                "young,30,10,,800,\n"
                                "tiny,29,10,,1e-10,20\n"
                                "first,30,,,1500,\n"
                                "c,,,,1000,\n"
                                "d,30,12,,,\n"
                                "e,30,,,1500,\n"
                                "f,\"29,5\",12,,800,18\n"
                                "g,30,12,,800,20,extra\n";
const std::string goodRowsAlone = header +
                                  "first,29,12.3,,800,18\n"
                                  "tiny,29,10,,1e-10,20\n"
                                  "e,30,,,1500,\n";

// The messages of the rows left out, each after the stand list's name.
const std::string skippedLines =
    ":3: a row of empty cells\n"
    ":4: stocking_sph: \"12o0\" is not a number\n"
    ":5: stand \"young\": no basal area given\n"
    ":7: stand id \"first\" is given again (first on line 2)\n"
    ":8: stand \"c\": two of site index, age and top height are needed\n"
    ":9: stand \"d\": no stocking given\n"
    ":11: site_index_m: \"29,5\" looks like a number with a decimal comma: write 29.5 "
    "with a decimal point\n"
    ":12: 7 fields where the header has 6\n";

const std::string stoppedLines =
    "radiata-yield: stand \"tiny\", regime \"plain\": error 5 (outside the model's range) in the "
    "year's growth at age 11: the stand at age 10: 13.7 m, 0 sph, 20 m2/ha\n"
    "radiata-yield: stand \"tiny\", regime \"thinned\": error 5 (outside the model's range) in the "
    "year's growth at age 11: the stand at age 10: 13.7 m, 0 sph, 20 m2/ha\n";

struct Output {
  ProgramRun run;
  std::string standsPath;
  std::string yield;
  std::string summary;
};

Output runOn(const std::string& stands, const std::vector<std::string>& options) {
  const ScratchDirectory scratch;
  Output output;
  output.standsPath = scratch.write("stands.csv", stands);
  const std::string yield = scratch.write("yield.csv", "an earlier yield table\n");
  const std::string summary = scratch.write("summary.csv", "an earlier summary\n");
  std::vector<std::string> arguments{"run",
                                     output.standsPath,
                                     scratch.write("regimes.toml", regimeFile),
                                     "-o",
                                     yield,
                                     "--summary",
                                     summary};
  arguments.insert(arguments.end(), options.begin(), options.end());
  output.run = runProgram(scratch, yieldProgram, arguments);
  output.yield = fileText(yield);
  output.summary = fileText(summary);
  return output;
}

// Each line of `lines` as a message about the file `path`.
std::string asMessages(const std::string& lines, const std::string& path) {
  std::string messages;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start);
    messages += "radiata-yield: " + path + lines.substr(start, end - start + 1);
    start = end + 1;
  }
  return messages;
}

TEST(SkippedStands, AreReportedAndLeftOutAndTheOthersGrowAsAlone) {
  const Output alone = runOn(goodRowsAlone, {});
  ASSERT_EQ(alone.run.exitStatus, 2) << alone.run.problem << alone.run.err;
  ASSERT_EQ(alone.run.err, stoppedLines);
  // One thread and several: the batches of runs fall across the skipped rows differently.
  for (const std::string jobs : {"1", "2"}) {
    const Output skipping = runOn(withBadRows, {"--skip-bad-stands", "--jobs", jobs});
    EXPECT_EQ(skipping.run.exitStatus, 2) << jobs << ": " << skipping.run.problem;
    EXPECT_EQ(skipping.run.err,
              asMessages(skippedLines, skipping.standsPath) + stoppedLines +
                  "radiata-yield: 4 runs completed, 2 stopped; 8 stands skipped\n")
        << jobs;
    EXPECT_EQ(skipping.yield, alone.yield) << jobs;
    EXPECT_EQ(skipping.summary, alone.summary) << jobs;
  }
}

TEST(SkippedStands, WithoutTheFlagTheFirstIsBadInputAndNothingIsWritten) {
  const Output refused = runOn(withBadRows, {});
  EXPECT_EQ(refused.run.exitStatus, 1) << refused.run.problem;
  EXPECT_EQ(refused.run.err, asMessages(":3: a row of empty cells\n", refused.standsPath));
  EXPECT_EQ(refused.yield, "an earlier yield table\n");
  EXPECT_EQ(refused.summary, "an earlier summary\n");
}

TEST(SkippedStands, TheClosingLineCountsWhateverHappened) {
  struct Case {
    const char* name;
    std::string stands;
    int exitStatus;
    std::string closingLine;
  };
  const std::vector<Case> cases{
      {"nothing_to_skip", header + "e,30,,,1500,\n", 0,
       "radiata-yield: 2 runs completed, 0 stopped; 0 stands skipped\n"},
      {"every_stand_bad", header + "b,30,,,,\nc,30,10,,800,\n", 2,
       "radiata-yield: 0 runs completed, 0 stopped; 2 stands skipped\n"},
  };
  for (const Case& c : cases) {
    const Output output = runOn(c.stands, {"--skip-bad-stands"});
    EXPECT_EQ(output.run.exitStatus, c.exitStatus) << c.name << ": " << output.run.problem;
    EXPECT_TRUE(output.run.err.ends_with(c.closingLine)) << c.name << ": " << output.run.err;
    EXPECT_TRUE(output.summary.starts_with("stand_id,regime,")) << c.name;
  }
  // A bad file, not a bad row, still fails whole.
  const Output badFile = runOn("\xFF\xFE" + header, {"--skip-bad-stands"});
  EXPECT_EQ(badFile.run.exitStatus, 1) << badFile.run.problem;
  EXPECT_EQ(badFile.yield, "an earlier yield table\n");
}

}  // namespace
}  // namespace radiata::testing
