// The count of runs on a terminal during a long run: shown on standard error, and cleared at the
// end, when the tables go to files; not shown when a table goes to the same terminal, where it
// would break into the table's rows. The program runs under script(1), whose terminal records all
// it is sent.
#include <gtest/gtest.h>

#include <string>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

const std::string regimes = "[[regime]]\nname = \"short\"\nend_age_yr = 20\n";

// 400 stands: a run long enough to show its progress.
std::string manyStands() {
  std::string text = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < 400; ++i) text += "s" + std::to_string(i) + ",30,,,1000,\n";
  return text;
}

// What the terminal was sent while radiata-yield ran with `options` in `scratch`.
std::string onTerminal(const ScratchDirectory& scratch, const std::string& options) {
  scratch.write("stands.csv", manyStands());
  scratch.write("regimes.toml", regimes);
  const std::string command = "cd '" + scratch.path("") + "' && '" + yieldProgram +
                              "' run stands.csv regimes.toml " + options;
  const ProgramRun run = runProgram(scratch, "/usr/bin/script",
                                    {"-q", "-e", "-c", command, scratch.path("terminal.txt")});
  EXPECT_EQ(run.exitStatus, 0) << run.problem << run.err;
  return fileText(scratch.path("terminal.txt"));
}

// The text as the terminal is sent it: each line feed after a carriage return.
std::string asSentToTerminal(const std::string& text) {
  std::string sent;
  for (const char c : text) sent += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return sent;
}

TEST(ProgressLine, IsShownAndClearedWhenTheTablesGoToFiles) {
  const ScratchDirectory scratch;
  const std::string terminal = onTerminal(scratch, "-o yield.csv --summary summary.csv");
  const std::string last = "\r400 of 400 stand and regime runs";
  const std::size_t shown = terminal.find(last);
  ASSERT_NE(shown, std::string::npos) << terminal;
  EXPECT_EQ(terminal.substr(shown + last.size(), last.size() + 1),
            "\r" + std::string(last.size() - 1, ' ') + "\r");
  EXPECT_TRUE(fileText(scratch.path("summary.csv")).starts_with("stand_id,"));
}

TEST(ProgressLine, IsNotShownWhenATableGoesToTheTerminal) {
  for (const std::string& options : {std::string("--summary - -o /dev/null"),
                                     std::string("-o /dev/tty --summary summary.csv")}) {
    const ScratchDirectory scratch;
    const std::string terminal = onTerminal(scratch, options);
    EXPECT_EQ(terminal.find("stand and regime runs"), std::string::npos) << options;
    // The rows reach the screen whole.
    const ProgramRun plain =
        runProgram(scratch, yieldProgram,
                   {"run", scratch.path("stands.csv"), scratch.path("regimes.toml"), "-o",
                    "/dev/null", "--summary", "-"});
    const std::string table =
        options.starts_with("--summary") ? plain.out : "stand_id,regime,age_yr";
    EXPECT_NE(terminal.find(asSentToTerminal(table)), std::string::npos) << options;
  }
}

}  // namespace
}  // namespace radiata::testing
