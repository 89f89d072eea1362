// Runs every golden transcript in tests/transcripts through the program itself, as a script
// would: its standard input a file of the replies' bytes, its standard output a file, compared
// byte for byte with the banner and the transcript's output, and its exit status with the
// transcript's; and the program on an output it cannot write.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/transcript.h"

namespace radiata::testing {
namespace {

const std::string transcriptDir = RADIATA_TRANSCRIPT_DIR;
const std::string program = RADIATA_EXECUTABLE;

class TranscriptOnFilesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptOnFilesTest, OutputAndExitStatusMatch) {
  const Transcript transcript = readTranscript(transcriptDir, GetParam());
  const ScratchDirectory scratch;
  const ProgramRun run = runProgram(scratch, program, {}, transcript.input);
  ASSERT_TRUE(run.problem.empty()) << run.problem;
  const std::string difference =
      runDifference(transcript, readFile(transcriptDir + "/banner.txt"), run.out, run.exitStatus);
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Program, TranscriptOnFilesTest,
                         ::testing::ValuesIn(transcriptNames(transcriptDir)),
                         [](const auto& info) { return testNameFor(info.param); });

// Output that cannot be written ends the program at the first failed write, with the cause on
// standard error and exit status 1, never a silent success.
TEST(OutputThatCannotBeWritten, IsReportedAndFails) {
  struct Case {
    const char* name;
    OutputPlace output;
    const char* message;
  };
  const Case cases[] = {
      {"a full disk", {"/dev/full"}, "No space left on device"},
      {"a closed standard output", {"", true}, "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    const ScratchDirectory scratch;
    const ProgramRun run =
        runProgram(scratch, program, {}, "30,10,0\n1000\n20\n40\nS\nn\n", c.output);
    ASSERT_TRUE(run.problem.empty()) << c.name << ": " << run.problem;
    EXPECT_EQ(run.exitStatus, 1) << c.name;
    EXPECT_EQ(run.err, std::string("radiata: cannot write the output: ") + c.message + "\n")
        << c.name;
  }
}

// Output that can be written up to its last block, as under a limit on the size of a file just
// short of the whole transcript: the last write fails, and that too is reported and fails.
TEST(OutputThatCannotBeWritten, ToItsLastBlockIsReportedAndFails) {
  const std::string replies = "30,10,0\n1000\n20\n40\nS\nn\n";
  const ScratchDirectory scratch;
  const ProgramRun whole = runProgram(scratch, program, {}, replies);
  ASSERT_EQ(whole.exitStatus, 0) << whole.problem;
  // The shell's ulimit -f counts blocks of 512 bytes: all the output but its last part.
  const std::size_t blocks = (whole.out.size() - 1) / 512;
  ASSERT_GT(blocks, 0u);
  const ProgramRun cut = runProgram(
      scratch, "/bin/sh",
      {"-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + " && exec \"$0\" > \"$1\"",
       program, scratch.path("out.txt")},
      replies);
  ASSERT_TRUE(cut.problem.empty()) << cut.problem;
  EXPECT_EQ(cut.exitStatus, 1);
  EXPECT_EQ(cut.err, "radiata: cannot write the output: File too large\n");
  EXPECT_EQ(readFile(scratch.path("out.txt")), whole.out.substr(0, blocks * 512));
}

}  // namespace
}  // namespace radiata::testing
