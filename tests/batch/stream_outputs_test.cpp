// An output that is not a regular file or a path to one is written as a stream to what it names,
// never renamed over: /dev/stdout goes on after what the shell wrote before it (and at the end of
// a log opened to append), a FIFO stays a FIFO. A closed standard output or error takes none of
// the program's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

const std::string stands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\na,30,,,1000,\nb,25,,,800,\n";
const std::string regimes = "[[regime]]\nname = \"short\"\nend_age_yr = 20\n";

struct ShellCase {
  const char* name;
  // Run by /bin/sh in the scratch folder, radiata-yield as "$Y".
  const char* script;
  const char* file;  // the file read after it
  // What the file holds, "TABLE" standing for the yield table.
  const char* expected;
};

void PrintTo(const ShellCase& c, std::ostream* out) { *out << c.name; }

class StreamOutputTest : public ::testing::TestWithParam<ShellCase> {};

TEST_P(StreamOutputTest, KeepsWhatTheShellWroteAndTheStandList) {
  const ShellCase& c = GetParam();
  const ScratchDirectory scratch;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  const ProgramRun reference =
      runProgram(scratch, yieldProgram,
                 {"run", scratch.path("stands.csv"), scratch.path("regimes.toml"), "-o",
                  scratch.path("reference.csv")});
  ASSERT_EQ(reference.exitStatus, 0) << reference.problem << reference.err;
  const std::string table = fileText(scratch.path("reference.csv"));

  const ProgramRun run = runProgram(scratch, "/bin/sh",
                                    {"-c", std::string("cd \"$1\" && Y=\"$2\" && ") + c.script,
                                     "sh", scratch.path(""), yieldProgram});
  EXPECT_EQ(run.exitStatus, 0) << run.problem << run.err;
  std::string expected = c.expected;
  expected.replace(expected.find("TABLE"), 5, table);
  EXPECT_EQ(fileText(scratch.path(c.file)), expected);
  EXPECT_EQ(fileText(scratch.path("stands.csv")), stands);
  // Nothing left beside the outputs.
  for (const std::string& name : scratch.names()) {
    EXPECT_FALSE(name.starts_with(".")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, StreamOutputTest,
    ::testing::Values(
        ShellCase{"between_two_lines_of_the_shell",
                  "{ echo A; \"$Y\" run stands.csv regimes.toml -o /dev/stdout; echo B; } > f", "f",
                  "A\nTABLEB\n"},
        ShellCase{"appended_to_a_log",
                  "echo earlier > log && \"$Y\" run stands.csv regimes.toml -o /dev/stdout >> log",
                  "log", "earlier\nTABLE"},
        ShellCase{"a_descriptor_by_number",
                  "exec 3> f && echo A >&3 && \"$Y\" run stands.csv regimes.toml -o /dev/fd/3", "f",
                  "A\nTABLE"},
        ShellCase{"a_fifo",
                  "mkfifo p && { cat p > f & } && \"$Y\" run stands.csv regimes.toml -o p && wait "
                  "&& test -p p",
                  "f", "TABLE"},
        ShellCase{"standard_output_and_error_closed",
                  "\"$Y\" run stands.csv regimes.toml -o y.csv --summary s.csv >&- 2>&-", "y.csv",
                  "TABLE"}),
    [](const auto& info) { return info.param.name; });

// With standard output closed the yield table goes nowhere, and the stand list, opened on no
// standard descriptor, is read whole and left as it was.
TEST(ClosedStandardOutput, TakesNoFileOfTheRun) {
  const ScratchDirectory scratch;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  const ProgramRun run =
      runProgram(scratch, "/bin/sh",
                 {"-c", "cd \"$1\" && exec \"$2\" run stands.csv regimes.toml >&-", "sh",
                  scratch.path(""), yieldProgram});
  EXPECT_EQ(run.exitStatus, 0) << run.problem << run.err;
  EXPECT_EQ(fileText(scratch.path("stands.csv")), stands);
}

// A device that takes no write: the run fails with the device and the reason, and the other
// output, a file, is left as it was.
TEST(FullDevice, FailsTheRunWithTheReasonAndChangesNoFile) {
  for (const bool tableOnDevice : {true, false}) {
    const ScratchDirectory scratch;
    const std::string earlier = scratch.write("earlier.csv", "an earlier output\n");
    const std::string yield = tableOnDevice ? "/dev/full" : earlier;
    const std::string summary = tableOnDevice ? earlier : "/dev/full";
    const ProgramRun run =
        runProgram(scratch, yieldProgram,
                   {"run", scratch.write("stands.csv", stands),
                    scratch.write("regimes.toml", regimes), "-o", yield, "--summary", summary});
    EXPECT_EQ(run.exitStatus, 1) << run.problem;
    EXPECT_EQ(run.err, "radiata-yield: /dev/full: cannot write: No space left on device\n");
    EXPECT_EQ(fileText(earlier), "an earlier output\n");
    EXPECT_EQ(scratch.names(),
              (std::vector<std::string>{"earlier.csv", "regimes.toml", "stands.csv"}));
  }
}

// The yield table on standard output, which cannot be written: the reason is said too.
TEST(FullDevice, AsStandardOutputFailsTheRunWithTheReason) {
  const ScratchDirectory scratch;
  const ProgramRun run = runProgram(
      scratch, yieldProgram,
      {"run", scratch.write("stands.csv", stands), scratch.write("regimes.toml", regimes)}, "",
      {"/dev/full"});
  EXPECT_EQ(run.exitStatus, 1) << run.problem;
  EXPECT_EQ(run.err, "radiata-yield: standard output: cannot write: No space left on device\n");
}

// The summary on standard output into a pipe whose reader has gone (`... | head`), the yield table
// to a file. With SIGPIPE at its default, as a shell leaves it, the run ends by SIGPIPE without a
// message, as a filter does; with SIGPIPE ignored from the start (a caller that handles the
// failure), it fails with the reason. Either way nothing is left beside the yield table it was
// writing. The summary is longer than a pipe holds, so that the reader is gone before the last of
// it is written.
TEST(BrokenPipe, EndsTheRunLeavingNothingBehind) {
  std::string many = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < 3000; ++i) many += "s" + std::to_string(i) + ",30,,,1000,\n";
  const struct {
    const char* sigpipe;  // the shell's trap
    const char* status;
    const char* err;
  } cases[] = {
      {"trap - PIPE", "141\n", ""},
      {"trap '' PIPE", "1\n", "radiata-yield: standard output: cannot write: Broken pipe\n"},
  };
  for (const auto& c : cases) {
    const ScratchDirectory scratch;
    scratch.write("stands.csv", many);
    scratch.write("regimes.toml", "[[regime]]\nname = \"long\"\nend_age_yr = 60\n");
    const ProgramRun run = runProgram(
        scratch, "/bin/sh",
        {"-c",
         std::string("cd \"$1\" && ") + c.sigpipe +
             " && { \"$2\" run stands.csv regimes.toml -o yield.csv --summary -; echo $? "
             ">status; } | exec 0<&-",
         "sh", scratch.path(""), yieldProgram});
    EXPECT_EQ(fileText(scratch.path("status")), c.status) << c.sigpipe << run.problem;
    EXPECT_EQ(run.err, c.err) << c.sigpipe;
    EXPECT_EQ(scratch.names(), (std::vector<std::string>{"regimes.toml", "stands.csv", "status"}))
        << c.sigpipe;
  }
}

}  // namespace
}  // namespace radiata::testing
