// The program behind a slow line of 4,000 bytes a second, where what it writes waits in its
// terminal's queue for seconds: a break, a stop or a signal that ends it, typed while a long run
// of rows is written, takes effect after the row being written, and no row written before it is
// lost from the screen; keys typed ahead stay out of the table.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "tests/program/program_in_terminal.h"

namespace radiata::testing {
namespace {

constexpr int lineRate = 4000;  // bytes a second
// A run so long (some 2 MB of rows, minutes at this line's speed) that anything that waits for
// its end cannot pass for taking effect at once.
const std::string longRun = "32767";

// The age of a table row, or -1 for a line that is not one.
int ageOf(const std::string& line) {
  if (line.size() < 58 || line[4] != ' ') return -1;
  try {
    return std::stoi(line.substr(0, 4));
  } catch (const std::exception&) {
    return -1;
  }
}

// The rows on the screen follow each other year by year, up to the line before `after`: none is
// missing, none is written over.
::testing::AssertionResult rowsAreWhole(const Screen& screen, const std::string& after) {
  const int end = lineContaining(screen, after);
  if (end < 3) return ::testing::AssertionFailure() << "no rows before " << after;
  int line = end - 1;
  while (line > 1 && ageOf(screen[static_cast<std::size_t>(line - 2)]) >= 0) --line;
  if (end - line < 2) return ::testing::AssertionFailure() << "no rows before " << after;
  for (int i = line; i < end - 1; ++i) {
    const int age = ageOf(screen[static_cast<std::size_t>(i - 1)]);
    if (ageOf(screen[static_cast<std::size_t>(i)]) != age + 1) {
      return ::testing::AssertionFailure() << "the row after age " << age << " is not age "
                                           << age + 1 << " (screen line " << i + 1 << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The state of a process as the system reports it ('R', 'S', 'T' stopped, 'Z'), 0 once it has
// gone.
char stateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t name = text.rfind(')');
  return name == std::string::npos || name + 2 >= text.size() ? 0 : text[name + 2];
}

// The step prompt, then a long run of rows, with the first rows of it on the screen.
::testing::AssertionResult printingALongRun(ProgramInTerminal& program) {
  if (auto reached = program.reachStepPrompt(); !reached) return reached;
  program.tmux().type(longRun);
  program.tmux().sendKeys({"Enter"});
  return program.waitUntil([](const Screen& screen) {
    for (const std::string& line : screen) {
      if (ageOf(line) == 20) return true;
    }
    return false;
  });
}

TEST(SlowLine, ABreakWhileRowsAreWrittenStopsThemAndLosesNoneOfThem) {
  ProgramInTerminal program(80, 30, "", "", lineRate);
  ASSERT_TRUE(printingALongRun(program));
  TmuxSession& tmux = program.tmux();
  tmux.sendKeys({"C-c"});
  // The rows in the terminal's queue reach the screen first, then the break's texts.
  ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
  const Screen screen = tmux.screen();
  const int line = lineContaining(screen, "*Break*");
  ASSERT_GT(line, 1) << tmux.describe();
  EXPECT_EQ(screen[static_cast<std::size_t>(line - 1)], "*Break*") << tmux.describe();
  EXPECT_TRUE(rowsAreWhole(screen, "*Break*")) << tmux.describe();
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(program.awaitEnd(130));
}

// The keys wait for the next prompt, where the line editor shows them; the table is clean.
TEST(SlowLine, KeysTypedWhileRowsAreWrittenWaitForTheNextPrompt) {
  ProgramInTerminal program(80, 30, "", "", lineRate);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  // 338 rows: more than the terminal's queue holds, so that the program is still writing them
  // when the keys come.
  tmux.type("350");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitUntil([](const Screen& screen) {
    for (const std::string& line : screen) {
      if (ageOf(line) == 20) return true;
    }
    return false;
  }));
  tmux.type("1505");
  ASSERT_TRUE(program.awaitPrompt(stepPrompt + "1505 "));
  const Screen screen = tmux.screen();
  int linesWithKeys = 0;
  for (const std::string& line : screen) {
    if (line.find("15") != std::string::npos && ageOf(line) < 0) ++linesWithKeys;
  }
  EXPECT_EQ(linesWithKeys, 1) << tmux.describe();
  EXPECT_TRUE(rowsAreWhole(screen, stepPrompt + "1505")) << tmux.describe();
  EXPECT_EQ(ageOf(screen[static_cast<std::size_t>(lineContaining(screen, "Next age") - 2)]), 350);
  tmux.sendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "S", "Enter"});
  ASSERT_TRUE(program.awaitPrompt("Do you want to try another simulation? "));
  tmux.sendKeys({"n", "Enter"});
  EXPECT_TRUE(program.awaitEnd(0));
}

// Ctrl+\ and SIGTERM end the program at once, not once the run is written.
TEST(SlowLine, AnEndingSignalWhileRowsAreWrittenTakesEffectAtOnce) {
  struct Case {
    const char* name;
    std::function<void(ProgramInTerminal&)> send;
    int status;
  };
  const Case cases[] = {
      {"Ctrl+\\", [](ProgramInTerminal& program) { program.tmux().sendKeys({"C-\\"}); },
       128 + SIGQUIT},
      {"SIGTERM", [](ProgramInTerminal& program) { program.signal(SIGTERM); }, 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramInTerminal program(80, 30, "", "", lineRate);
    ASSERT_TRUE(printingALongRun(program));
    const pid_t pid = program.pid();
    c.send(program);
    EXPECT_TRUE(program.tmux().waitUntil([&](const Screen&) {
      const char state = stateOf(pid);
      return state == 0 || state == 'Z';
    })) << "the program did not end";
    EXPECT_TRUE(program.awaitEnd(c.status));
  }
}

// Ctrl+Z stops the program at once, with the terminal's settings given back, while the rows it
// wrote before still reach the screen; continued, it goes on with the run and ends as ever.
TEST(SlowLine, AStopWhileRowsAreWrittenTakesEffectAtOnce) {
  ProgramInTerminal program(80, 30, "", "", lineRate);
  ASSERT_TRUE(printingALongRun(program));
  const pid_t pid = program.pid();
  program.tmux().sendKeys({"C-z"});
  ASSERT_TRUE(program.tmux().waitUntil([&](const Screen&) { return stateOf(pid) == 'T'; }))
      << "the program did not stop";
  EXPECT_TRUE(program.waitForSettings(true)) << "the settings are not given back when stopped";
  program.signal(SIGCONT);
  EXPECT_TRUE(program.waitForSettings(false)) << "the settings between replies are not set again";
  EXPECT_NE(stateOf(pid), 'T');
  program.signal(SIGTERM);
  EXPECT_TRUE(program.awaitEnd(128 + SIGTERM));
}

// Behind the relay the program runs as a job under a shell-like parent, where a stop really
// stops it: stopped while a reply is typed, it gives the terminal back, and continued, it draws
// the prompt and the reply so far again at the cursor.
TEST(SlowLine, AStopWhileAReplyIsTypedStopsTheProgramAndTheReplyIsRedrawnWhenContinued) {
  ProgramInTerminal program(80, 30, "", "", lineRate);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  tmux.type("1");
  ASSERT_TRUE(program.waitForText(stepPrompt + "1"));
  const pid_t pid = program.pid();
  program.signal(SIGTSTP);
  ASSERT_TRUE(tmux.waitUntil([&](const Screen&) { return stateOf(pid) == 'T'; }))
      << "the program did not stop";
  EXPECT_TRUE(program.waitForSettings(true)) << "the settings are not given back when stopped";
  program.signal(SIGCONT);
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    const int row = tmux.cursorRow();
    return row >= 1 && row <= static_cast<int>(s.size()) && s[row - 1] == stepPrompt + "1" &&
           tmux.cursorColumn() == static_cast<int>(stepPrompt.size()) + 2;
  }));
  EXPECT_TRUE(program.waitForSettings(false)) << "no raw mode after continuing";
  tmux.type("4");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitForText(row14));
}

}  // namespace
}  // namespace radiata::testing
