// An output that replaces a file keeps the file's kind: its mode, and a symbolic link stays a link,
// the file it names written, whether or not that file is there yet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

const std::string stands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\na,30,,,1000,\n";
const std::string regimes = "[[regime]]\nname = \"short\"\nend_age_yr = 12\n";

ProgramRun runTo(const ScratchDirectory& scratch, const std::string& yield,
                 const std::string& summary) {
  return runProgram(scratch, yieldProgram,
                    {"run", scratch.write("stands.csv", stands),
                     scratch.write("regimes.toml", regimes), "-o", yield, "--summary", summary});
}

mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(ReplacedOutput, KeepsTheModeOfTheFileItReplaces) {
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    const ScratchDirectory scratch;
    const std::string yield = scratch.write("yield.csv", "an earlier yield table\n");
    const std::string summary = scratch.write("summary.csv", "an earlier summary\n");
    ASSERT_EQ(::chmod(yield.c_str(), mode), 0);
    ASSERT_EQ(::chmod(summary.c_str(), mode), 0);
    const ProgramRun run = runTo(scratch, yield, summary);
    ASSERT_EQ(run.exitStatus, 0) << run.problem << run.err;
    EXPECT_TRUE(fileText(yield).starts_with("stand_id,")) << std::oct << mode;
    EXPECT_EQ(modeOf(yield), mode) << std::oct << mode;
    EXPECT_EQ(modeOf(summary), mode) << std::oct << mode;
  }
}

TEST(ReplacedOutput, ALinkStaysALinkAndTheFileItNamesIsWritten) {
  const ScratchDirectory scratch;
  scratch.makeDirectory("tables");
  // A link to a file not there yet, and a link to a file that is, each by a relative path.
  std::filesystem::create_symlink("tables/yield.csv", scratch.path("yield.csv"));
  scratch.write("tables/summary.csv", "an earlier summary\n");
  std::filesystem::create_symlink("tables/summary.csv", scratch.path("summary.csv"));

  const ProgramRun run = runTo(scratch, scratch.path("yield.csv"), scratch.path("summary.csv"));
  ASSERT_EQ(run.exitStatus, 0) << run.problem << run.err;
  for (const std::string name : {"yield.csv", "summary.csv"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.path(name))) << name;
    EXPECT_EQ(std::filesystem::read_symlink(scratch.path(name)), "tables/" + name);
  }
  EXPECT_TRUE(fileText(scratch.path("tables/yield.csv")).starts_with("stand_id,regime,age_yr,"));
  EXPECT_TRUE(fileText(scratch.path("tables/summary.csv")).starts_with("stand_id,regime,"));
  std::vector<std::string> inTables;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path("tables"))) {
    inTables.push_back(entry.path().filename().string());
  }
  std::sort(inTables.begin(), inTables.end());
  EXPECT_EQ(inTables, (std::vector<std::string>{"summary.csv", "yield.csv"}));
}

}  // namespace
}  // namespace radiata::testing
