// An output that replaces a file keeps the file's kind: its mode, and a symbolic link stays a link,
// the file it names written, whether or not that file is there yet. A file mounted at an output's
// path, which a rename cannot replace, is refused before the stands are grown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/batch/own_mounts.h"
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

// A replaced file keeps its owner and group where the runner may give a file away (as root).
TEST(ReplacedOutput, KeepsTheOwnerOfTheFileItReplacesWhereTheRunnerMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  const ScratchDirectory scratch;
  const std::string yield = scratch.write("yield.csv", "an earlier yield table\n");
  const std::string summary = scratch.write("summary.csv", "an earlier summary\n");
  ASSERT_EQ(::chown(yield.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(yield.c_str(), 0640), 0);
  const ProgramRun run = runTo(scratch, yield, summary);
  ASSERT_EQ(run.exitStatus, 0) << run.problem << run.err;
  struct stat status {};
  ASSERT_EQ(::stat(yield.c_str(), &status), 0);
  EXPECT_TRUE(fileText(yield).starts_with("stand_id,"));
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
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

// A file bind-mounted over the yield table's path, as a container's volume is, in a mount namespace
// of the run's own so that the mount ends with it. Mounting needs root; elsewhere the case is
// skipped.
TEST(ReplacedOutput, AFileMountedThereIsRefusedBeforeTheStandsAreGrown) {
  const ScratchDirectory scratch;
  const std::string volume = scratch.write("volume.csv", "the volume's yield table\n");
  const std::string yield = scratch.write("yield.csv", "an earlier yield table\n");
  const std::string summary = scratch.write("summary.csv", "an earlier summary\n");
  const std::optional<ProgramRun> ran = runWithOwnMounts(
      scratch,
      "mount --bind \"$1\" \"$2\" && exec \"$3\" run \"$4\" \"$5\" -o \"$2\" --summary \"$6\"",
      {volume, yield, yieldProgram, scratch.write("stands.csv", stands),
       scratch.write("regimes.toml", regimes), summary});
  if (!ran) GTEST_SKIP() << "no mount namespace may be made here (not root)";
  const ProgramRun& run = *ran;
  EXPECT_EQ(run.exitStatus, 1) << run.problem;
  EXPECT_EQ(run.err, "radiata-yield: " + yield +
                         ": cannot write: a file mounted there, which a rename cannot replace\n");
  EXPECT_EQ(fileText(volume), "the volume's yield table\n");
  EXPECT_EQ(fileText(yield), "an earlier yield table\n");
  EXPECT_EQ(fileText(summary), "an earlier summary\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path("."))) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"regimes.toml", "stands.csv", "summary.csv",
                                            "volume.csv", "yield.csv"}));
}

}  // namespace
}  // namespace radiata::testing
