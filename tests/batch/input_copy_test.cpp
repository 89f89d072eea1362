// A stand list that can be read only once is copied to a temporary file; a copy cut short (a full
// disk, a file-size limit) ends the run with exit status 1 rather than growing only the stands that
// reached the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"

namespace radiata::testing {
namespace {

// A stand list of about 200 kB, well past the file-size limit the runs below are given.
std::string manyStands() {
  std::string text = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < 8000; ++i) text += "stand" + std::to_string(i) + ",29,12.3,,800,18\n";
  return text;
}

struct CutCopy {
  const char* name;
  const char* standsArgument;  // how the stand list is named on the command line
  const char* copied;          // how the message names it
};

void PrintTo(const CutCopy& c, std::ostream* out) { *out << c.name; }

class CutCopyTest : public ::testing::TestWithParam<CutCopy> {};

TEST_P(CutCopyTest, EndsTheRunNamingTheCopyAndTheReason) {
  const CutCopy& cut = GetParam();
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", manyStands());
  const std::string regimes = scratch.write("regimes.toml",
                                            "[[regime]]\nname = \"A\"\n"
                                            "end_age_yr = 25\n");
  const std::string temporary = scratch.makeDirectory("tmp");
  // The shell limits the files the program writes to 64 blocks and ignores SIGXFSZ, so that a
  // write past the limit fails with EFBIG; the stand list reaches the program through a pipe.
  const std::string script = std::string("ulimit -f 64 && trap '' XFSZ && cat \"$1\" | TMPDIR=") +
                             temporary + " \"$0\" run " + cut.standsArgument + " \"$2\" -o \"$3\"";
  const ProgramRun run = runProgram(
      scratch, "/bin/sh", {"-c", script, yieldProgram, stands, regimes, scratch.path("yield.csv")});
  EXPECT_EQ(run.exitStatus, 1) << run.problem << run.err;
  const std::string start =
      std::string("radiata-yield: cannot copy ") + cut.copied + " to " + temporary + "/";
  EXPECT_TRUE(run.err.starts_with(start)) << run.err;
  EXPECT_TRUE(run.err.ends_with(": File too large\n")) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  // Neither the yield table nor the copy is left behind.
  EXPECT_FALSE(std::filesystem::exists(scratch.path("yield.csv")));
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

INSTANTIATE_TEST_SUITE_P(Inputs, CutCopyTest,
                         ::testing::Values(CutCopy{"standard_input", "-", "standard input"},
                                           CutCopy{"a_pipe", "/dev/stdin", "/dev/stdin"}));

}  // namespace
}  // namespace radiata::testing
