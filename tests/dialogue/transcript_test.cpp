// Runs every golden transcript in tests/transcripts through the whole dialogue, with the replies
// read as from a file and the output written as to a file.
#include "transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue_run.h"

namespace radiata::testing {
namespace {

const std::string transcriptDir = RADIATA_TRANSCRIPT_DIR;

std::vector<std::string> transcriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(transcriptDir)) {
    if (entry.path().extension() == ".transcript") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class TranscriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptTest, OutputMatchesByteForByte) {
  const Transcript transcript =
      parseTranscript(readFile(transcriptDir + "/" + GetParam() + ".transcript"));
  const std::string banner = withCrLf(readFile(transcriptDir + "/banner.txt"));
  const DialogueRun run = runDialogueOn(transcript.input);
  ASSERT_EQ(run.output.substr(0, banner.size()), banner)
      << "the run does not start with the banner";
  EXPECT_EQ(run.output.substr(banner.size()), transcript.expectedOutput);
  EXPECT_EQ(run.exitStatus, transcript.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, TranscriptTest, ::testing::ValuesIn(transcriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

}  // namespace
}  // namespace radiata::testing
