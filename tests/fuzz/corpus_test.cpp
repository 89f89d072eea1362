// The fuzz targets' rules on the committed corpus, where each input a fuzzer found to break one
// stays as a regression test, and on the golden transcripts; and the dialogue rules shown to catch
// outputs that break them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/dialogue_invariants.h"
#include "tests/fuzz/input_layer_invariants.h"
#include "tests/fuzz/reply_invariants.h"
#include "tests/support/transcript.h"
#ifdef RADIATA_FUZZ_YIELD_INPUTS
#include <stdlib.h>

#include "tests/fuzz/yield_input_invariants.h"
#include "tests/fuzz/yield_run_invariants.h"
#endif

namespace radiata::fuzz {
namespace {

using radiata::testing::readFile;
using radiata::testing::readTranscript;
using radiata::testing::transcriptNames;

// Lists the regular files directly inside the directory, without going into subdirectories. A
// directory that cannot be opened makes the iterator throw, which fails the calling test; an empty
// one gives an empty list, which callers have to check for themselves.
std::vector<std::filesystem::path> filesIn(const std::string& directory) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  // directory_iterator gives entries in no specified order, so sorting keeps the order of failure
  // messages the same from one machine to the next.
  std::sort(files.begin(), files.end());
  return files;
}

const std::string corpusDir = RADIATA_FUZZ_CORPUS_DIR;
const std::string transcriptDir = RADIATA_TRANSCRIPT_DIR;

// A rule function returns nullopt when the input keeps the rules and otherwise a description of
// the broken one, so comparing with nullopt prints that description on failure.
TEST(ReplyCorpus, EveryInputKeepsTheRules) {
  const auto files = filesIn(corpusDir + "/reply");
  // Without this check an empty corpus directory would let the test pass having tried nothing.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // EXPECT rather than ASSERT lets the loop go on, so one run names each file that breaks a
    // rule.
    EXPECT_EQ(brokenReplyRule(readFile(file.string())), std::nullopt) << file.filename();
  }
}

TEST(InputLayerCorpus, EveryInputKeepsTheRules) {
  const auto files = filesIn(corpusDir + "/input_layer");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    EXPECT_EQ(brokenInputLayerRule(readFile(file.string())), std::nullopt) << file.filename();
  }
}

TEST(DialogueCorpus, EveryInputKeepsTheRules) {
  const auto files = filesIn(corpusDir + "/dialogue");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // The bytes of the file serve as the replies typed into a dialogue, under the same output
    // budget that the golden transcripts get below.
    EXPECT_EQ(brokenRuleOfAnswers(readFile(file.string()), corpusOutputBudget), std::nullopt)
        << file.filename();
  }
}

#ifdef RADIATA_FUZZ_YIELD_INPUTS
TEST(YieldInputCorpus, EveryStandListAndRegimeFileKeepsTheRules) {
  // Pairs each corpus subdirectory with the rule function for its kind of file. Both functions
  // must keep this one signature to fit the pointer.
  const struct {
    const char* directory;
    std::optional<std::string> (*broken)(std::string_view);
  } targets[] = {{"stand_list", brokenStandListRule}, {"regime_file", brokenRegimeFileRule}};
  for (const auto& target : targets) {
    const auto files = filesIn(corpusDir + "/" + target.directory);
    // An ASSERT here would leave the test at the first empty directory and skip the targets after
    // it.
    EXPECT_FALSE(files.empty()) << target.directory;
    for (const auto& file : files) {
      EXPECT_EQ(target.broken(readFile(file.string())), std::nullopt)
          << target.directory << "/" << file.filename().string();
    }
  }
}

TEST(YieldRunCorpus, EveryInputKeepsTheRules) {
  // mkdtemp overwrites the six X's in place, so the name has to be a modifiable string ending in
  // them, and the path can be built from it only after the call.
  std::string name = (std::filesystem::temp_directory_path() / "yield_run_corpus.XXXXXX").string();
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  const std::filesystem::path directory(name);
  const auto files = filesIn(corpusDir + "/yield_run");
  // From here to the removal of the directory the checks are EXPECTs: a failed ASSERT would return
  // at once and leave the temporary directory behind.
  EXPECT_FALSE(files.empty());
  for (const auto& file : files) {
    EXPECT_EQ(brokenYieldRunRule(readFile(file.string()), directory), std::nullopt)
        << file.filename();
  }
  std::filesystem::remove_all(directory);
}
#endif

TEST(DialogueRules, EveryGoldenTranscriptKeepsThem) {
  // Only the replies of each transcript are used. Its recorded output is not compared here; the
  // rules judge the output of a fresh run.
  for (const std::string& name : transcriptNames(transcriptDir)) {
    const auto transcript = readTranscript(transcriptDir, name);
    EXPECT_EQ(brokenRuleOfAnswers(transcript.input, corpusOutputBudget), std::nullopt) << name;
  }
}

// A run's output with its first `from` made `to`.
DialogueRun changed(DialogueRun run, const std::string& from, const std::string& to) {
  // The run is taken by value, so the caller's stays intact for the next case. Only the output
  // text changes; the other fields still describe the real run.
  const std::size_t at = run.output.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // If the text is absent, the EXPECT above has already failed the test. The guard is still needed
  // because replace throws when given npos as its position.
  if (at != std::string::npos) run.output.replace(at, from.size(), to);
  return run;
}

TEST(DialogueRules, OutputsThatBreakThemAreCaught) {
  const std::string answers =
      "29,10,0\n1.5%\n800\n18\n1,2\n11\n1.5%\ny\n29,10,0\n800\n18\n40000\nn\n";
  const DialogueRun run = runDialogueOn(answers, corpusOutputBudget);
  // The untouched output must keep the rules first; otherwise a case could seem to be caught for a
  // reason that has nothing to do with its edit.
  ASSERT_EQ(brokenDialogueRule(run, answers), std::nullopt) << run.output;

  // Has to match the printed row character for character. The last field follows six spaces and is
  // five wide, 11 characters in all: "092" keeps that width and is wrong only in its zero, while
  // 123456 makes it 12 without the "%" mark.
  const std::string row = "  10       13.7        800       18.0       16.9         92";
  struct Case {
    const char* fault;
    std::string from, to;
  };
  // Each edit breaks the layout at its first match. For the long line, the sentence has 40
  // characters and 41 dots are added, giving 81, just one past column 80.
  const Case cases[] = {
      {"an error number the program has not", "error 13 at", "error 7 at"},
      {"a statement line the program has not", "6 at line 495", "6 at line 496"},
      {"a type mismatch away from the step prompt", "13 at line 495", "13 at line 490"},
      {"a report broken where it fits", "(error 6 at", "(error 6 \r\nat"},
      {"a report not followed by the question", " 495 )\r\nDo", " 495 )\r\n\r\nDo"},
      {"a row out of its columns", row,
       "  10      13.7        800       18.0       16.9         92"},
      {"a value too wide for its field without the mark", row,
       "  10       13.7        800       18.0       16.9      123456"},
      {"a field with a leading zero", row,
       "  10       13.7        800       18.0       16.9        092"},
      {"a line past column 80", "The estimated top height is 13.70726  m.",
       "The estimated top height is 13.70726  m." + std::string(41, '.')},
      {"a byte that is not printable", "The estimated", "The\x01 estimated"},
      {"a line feed without its carriage return", "\r\nStarting stocking", "\nStarting stocking"},
      {"a prompt the program does not show", "Starting stocking (sph)? ", "Stocking (sph)? "},
      {"\"Redo from start\" without the empty line", "\r\n\r\nRedo from start",
       "\r\nRedo from start"},
      {"\"Type mismatch\" without \"Redo from start\"", "Type mismatch\r\nRedo",
       "Type mismatch\r\nRedi"},
  };
  // Any broken rule counts as a catch here; which one is not checked, unlike in the next test.
  for (const Case& c : cases) {
    EXPECT_NE(brokenDialogueRule(changed(run, c.from, c.to), answers), std::nullopt) << c.fault;
  }
  DialogueRun endsElsewhere = run;
  // Cuts the output just before the last question, so the text stops where no prompt is waiting.
  endsElsewhere.output.resize(endsElsewhere.output.rfind("Do you want"));
  EXPECT_NE(brokenDialogueRule(endsElsewhere, answers), std::nullopt)
      << "a run that ends off a prompt";
}

// Outputs whose shape is right but whose meaning is wrong, each caught by the rule named.
TEST(DialogueRules, OutputsThatMeanOtherThanTheRepliesAskAreCaught) {
  const std::string answers =
      "29,10,0\n800\n18\n12\nh\nT\n500\n\nS\ny\n"  // a run, a header, a thinning
      "0,20,21.84\n1000\n25\nT\n1000\n20\ny\n"     // no stems removed, some basal area
      "29,6,0\n1000\n5\n1\nn\n";                   // back past the start of growth
  const DialogueRun run = runDialogueOn(answers, corpusOutputBudget);
  ASSERT_EQ(brokenDialogueRule(run, answers), std::nullopt) << run.output;

  // The line ends belong to these texts, so that removing or adding a row leaves the other lines
  // whole.
  const std::string row11 = "  11       15.4        792       21.5       18.6        120\r\n";
  const std::string row12 = "  12       17.0        784       25.0       20.1        152\r\n";
  struct Case {
    const char* fault;
    std::string from, to;
    const char* rule;  // a piece of the rule's description
  };
  // The edits keep to the printed layout, so only the meaning can give them away. For example,
  // 18.0 sq m on 800 stems means a diameter of 100 * sqrt(4 * 18 / (800 * pi)) = 16.9 cm, which
  // 8.5 contradicts. Row 12 is printed again after the header request, so that case includes the
  // header's end to reach the second printing instead of the first.
  const Case cases[] = {
      {"the last row of a run lost", row11 + row12, row11, "before its target 12"},
      {"a run that skips a year", row11 + row12, row12, "do not step by one"},
      {"a run that goes past its target", row12,
       row12 + "  13       18.7        774       28.4       21.6        185\r\n",
       "past its target"},
      {"a header request showing another row", "(cu m / ha)\r\n" + row12,
       "(cu m / ha)\r\n  12       17.0        784       25.0       20.1        153\r\n",
       "header and the row before it"},
      {"a mean diameter halved", "18.0       16.9         92", "18.0        8.5         92",
       "mean diameter is not the one"},
      {"a volume out of step with its row", "18.0       16.9         92",
       "18.0       16.9         99", "the volume is not the one"},
      {"a stocking removed that is not before less after", "Stocking: 284 ", "Stocking: 290 ",
       "stocking removed"},
      {"a mean diameter removed that does not follow", "Mean dbh: 17.8 ", "Mean dbh: 18.8 ",
       "mean diameter removed"},
      {"a thinning that changes the top height", "  12       17.0        500",
       "  12       17.1        500", "changes the age or the top height"},
      {"a residual stocking given that does not stand", "  12       17.0        500       18.0",
       "  12       17.0        501       18.0", "residual stocking given"},
      {"the removal report not printed",
       "\r\nREMOVED IN THINNING:\r\nStocking: 284  sph          Basal area: 7  sq m / ha\r\n"
       "Mean dbh: 17.8  cm          Volume: 42  cu m / ha\r\n",
       "", "removal report is not printed"},
      {"a division by zero reported as an overflow", "(error 11 at line 610 )",
       "(error 6 at line 610 )", "overflow where"},
      {"a failure of a year back reported at its row's line", "(error 5 at line 565 )",
       "(error 5 at line 570 )", "cannot raise"},
      {"a failure of a year back reported at a line of a year forward", "(error 5 at line 565 )",
       "(error 5 at line 535 )", "names a line of no step"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> broken =
        brokenDialogueRule(changed(run, c.from, c.to), answers);
    // Must be an ASSERT, as the next line dereferences the result.
    ASSERT_NE(broken, std::nullopt) << c.fault;
    // Checking the description shows that the intended rule caught the edit and not another that
    // happened to notice it. Rewording a rule's description means updating the piece here.
    EXPECT_NE(broken->find(c.rule), std::string::npos) << c.fault << ": " << *broken;
  }

  // Running out of replies at a prompt is a proper end, as the next check confirms. The same run
  // is then judged against five replies instead of three, which makes its end come too soon.
  DialogueRun endedEarly = runDialogueOn("29,10,0\n800\n18\n", corpusOutputBudget);
  ASSERT_EQ(brokenDialogueRule(endedEarly, "29,10,0\n800\n18\n"), std::nullopt);
  EXPECT_NE(brokenDialogueRule(endedEarly, "29,10,0\n800\n18\n\n15\n"), std::nullopt)
      << "input taken as ended with replies unread";
  // Alters the count alone, leaving the output of three replies as it was. It comes after the
  // checks that need the real count.
  endedEarly.repliesRead = 2;
  EXPECT_NE(brokenDialogueRule(endedEarly, "29,10,0\n800\n18\n"), std::nullopt)
      << "a prompt that reads no reply";
}

}  // namespace
}  // namespace radiata::fuzz
