// Runs every golden transcript in tests/transcripts through the whole dialogue, with the replies
// read as from a file and the output written as to a file.
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dialogue_run.h"

namespace radiata::testing {
namespace {

const std::string transcriptDir = RADIATA_TRANSCRIPT_DIR;

class TranscriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptTest, OutputAndExitStatusMatch) {
  const Transcript transcript = readTranscript(transcriptDir, GetParam());
  const DialogueRun run = runDialogueOn(transcript.input);
  const std::string difference = runDifference(transcript, readFile(transcriptDir + "/banner.txt"),
                                               run.output, run.exitStatus);
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Dialogue, TranscriptTest,
                         ::testing::ValuesIn(transcriptNames(transcriptDir)),
                         [](const auto& info) { return testNameFor(info.param); });

}  // namespace
}  // namespace radiata::testing
