// The program in a real terminal, driven through tmux: the cleared screen with the banner, the
// table that grows as one block under the erased step prompt, the line editor's keys as a
// terminal sends them, the wrap after column 80, the break, and the terminal's settings and modes
// given back whatever way the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/program/program_in_terminal.h"

namespace radiata::testing {
namespace {

TEST(Terminal, TheBannerStandsAtTheTopLeftOfAClearedScreen) {
  ProgramInTerminal program(80, 25, "", "printf 'old text\\nmore old text\\n'; ");
  ASSERT_TRUE(program.awaitPrompt(standPrompt));
  const Screen screen = program.tmux().screen();
  EXPECT_EQ(screen[0], "          GROWTH MODEL FOR TALVERNCROFT RADIATA PINE");
  EXPECT_EQ(screen[1], "          " + std::string(42, '='));
  EXPECT_EQ(lineContaining(screen, "old text"), 0) << program.tmux().describe();
  EXPECT_EQ(program.tmux().cursorColumn(), static_cast<int>(standPrompt.size()) + 1);
}

TEST(Terminal, TheTableGrowsAsOneBlockWhereThePromptStood) {
  ProgramInTerminal program(80, 40);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  const int first = lineContaining(tmux.screen(), row12);
  ASSERT_GT(first, 0) << tmux.describe();

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    return s[first] == row13 && s[first + 1] == stepPrompt.substr(0, 35);
  }));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  tmux.type("15");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) { return s[first + 2] == row15; }));
  const Screen screen = tmux.screen();
  EXPECT_EQ(screen[first - 3], " AGE     TOP HEIGHT  STOCKING  BASAL AREA  MEAN DBH    VOLUME");
  EXPECT_EQ(screen[first - 2], "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)");
  EXPECT_EQ(screen[first - 1], row12);
  EXPECT_EQ(screen[first], row13);
  EXPECT_EQ(screen[first + 1], row14);
  EXPECT_EQ(screen[first + 2], row15);
  EXPECT_EQ(screen[first + 3], stepPrompt.substr(0, 35));
  EXPECT_EQ(tmux.cursorRow(), first + 4);
  EXPECT_EQ(tmux.cursorColumn(), 37);
}

TEST(Terminal, APromptOnTheLastLineScrollsAndTheRightLineIsBlanked) {
  const int height = 24;
  ProgramInTerminal program(80, height);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  for (int i = 0; i < 30 && tmux.cursorRow() < height; ++i) {
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  }
  ASSERT_EQ(tmux.cursorRow(), height) << tmux.describe();
  const std::string lastRow = tmux.screen()[height - 2];
  const int lastAge = std::stoi(lastRow.substr(0, 4));
  tmux.type("x");  // a reply that gives no age: refused silently, and its line blanked
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    return startsWith(s[height - 2], "  " + std::to_string(lastAge + 1) + " ");
  }));
  ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  const Screen screen = tmux.screen();
  EXPECT_EQ(screen[height - 3], lastRow) << tmux.describe();
  EXPECT_EQ(screen[height - 1], stepPrompt.substr(0, 35));
  EXPECT_EQ(lineContaining(screen, "Next age"), height) << tmux.describe();
}

TEST(Terminal, ARejectedReplyIsAskedForAgainInTheSamePlace) {
  ProgramInTerminal program(80, 40);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  const int line = tmux.cursorRow();
  for (const std::string reply : {"0", "abc", "-3"}) {
    tmux.type(reply);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));
    EXPECT_EQ(tmux.cursorRow(), line) << "after " << reply << "\n" << tmux.describe();
    EXPECT_EQ(tmux.screen()[line - 1], stepPrompt.substr(0, 35));
  }
  // A reply that the prompt itself refuses stays, under "Redo from start" the prompt follows.
  tmux.type("1,2");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitForText("Redo from start"));
  ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) { return s[line + 2] == row13; }));
  const Screen screen = tmux.screen();
  EXPECT_EQ(screen[line - 1], stepPrompt + "1,2");
  EXPECT_EQ(screen[line], "");
  EXPECT_EQ(screen[line + 1], "Redo from start");
  EXPECT_EQ(screen[line + 3], stepPrompt.substr(0, 35));
}

// Text typed as it stands, or a key by its tmux name.
struct Input {
  std::string text;
  std::string key;
};
Input text(std::string typed) { return {std::move(typed), {}}; }
Input key(std::string name) { return {{}, std::move(name)}; }

// Each row: keys sent at the step prompt (at age 12), the reply shown before Enter, and the age
// the reply leads to.
TEST(Terminal, TheLineEditorTakesTheKeysAsTheTerminalSendsThem) {
  struct Case {
    std::vector<Input> keys;
    std::string shown;
    int cursorColumn;
    int age;
  };
  const Case cases[] = {
      {{text("15")}, "15", 39, 15},
      {{text("19"), key("Left"), text("4")}, "14", 39, 14},
      {{text("4"), key("Home"), key("IC"), text("1")}, "14", 38, 14},
      {{text("14"), key("Home"), key("IC"), key("Left"), text("3")}, "34", 38, 34},
      {{text("167"), key("BSpace")}, "16", 39, 16},
      {{text("217"), key("Home"), key("BSpace")}, "17", 37, 17},
      {{text("1x5"), key("Left"), key("Left"), key("DC")}, "15", 38, 15},
      {{text("1"), key("Home"), key("End"), text("6")}, "16", 39, 16},
      {{text("24 yrs"), key("C-Left"), key("C-Left"), text("1")}, "14 yrs", 38, 14},
      {{text("1 9"), key("Home"), key("C-Right"), text("5")}, "1 5", 40, 15},
      {{text("1599"), key("Left"), key("Left"), key("C-End")}, "15", 39, 15},
      {{text("99"), key("Escape"), text("14")}, "14", 39, 14},
      {{text("1"), key("Right"), key("Right"), text("5")}, "1  5", 41, 15},
      {{text("1"), key("Tab"), text("6")}, "1       6", 46, 16},
      {{text("1"), key("Up"), key("Down"), key("PageUp"), text("3")}, "13", 39, 13},
      {{text("1"), key("F1"), key("F5"), key("F12"), text("4")}, "14", 39, 14},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const Input& input : c.keys) name += "[" + input.text + input.key + "]";
    SCOPED_TRACE("keys " + name);
    ProgramInTerminal program(80, 60);
    ASSERT_TRUE(program.reachStepPrompt());
    TmuxSession& tmux = program.tmux();
    const int line = tmux.cursorRow();
    for (const Input& input : c.keys) {
      if (input.key.empty()) {
        tmux.type(input.text);
      } else {
        tmux.sendKeys({input.key});
      }
    }
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      return s[line - 1] == stepPrompt + c.shown && tmux.cursorColumn() == c.cursorColumn;
    }));
    tmux.sendKeys({"Enter"});
    const std::string age = "  " + std::to_string(c.age) + " ";
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      const int prompt = lineContaining(s, "Next age");
      return prompt > 1 && startsWith(s[prompt - 2], age);
    }));
  }
}

TEST(Terminal, ALongReplyWrapsAfterColumn80InAWiderWindow) {
  ProgramInTerminal program(100, 40);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  const int line = tmux.cursorRow();
  const std::string reply = "15" + std::string(60, 'x');
  tmux.type(reply);
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    return s[line - 1] == stepPrompt + reply.substr(0, 44) && s[line] == reply.substr(44);
  }));
  EXPECT_EQ(tmux.cursorRow(), line + 1);
  EXPECT_EQ(tmux.cursorColumn(), 19);
  // Editing at the start moves the characters across the line break.
  tmux.sendKeys({"Home", "IC"});
  tmux.type("1");
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    return s[line - 1] == stepPrompt + "1" + reply.substr(0, 43) && s[line] == reply.substr(43);
  }));
  tmux.sendKeys({"DC"});
  tmux.sendKeys({"Enter"});
  // Only the line on which the reply ended is blanked; the rows start there.
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) { return s[line + 2] == row15; }));
  const Screen screen = tmux.screen();
  EXPECT_EQ(screen[line - 1], stepPrompt + reply.substr(0, 44));
  EXPECT_EQ(screen[line], row13);
}

TEST(Terminal, ABreakShowsItsTextsWaitsForAKeyAndEndsAsInterrupted) {
  ProgramInTerminal program;
  ASSERT_TRUE(program.awaitPrompt(standPrompt));
  TmuxSession& tmux = program.tmux();
  tmux.type("29,1");
  tmux.sendKeys({"Home", "C-c"});
  ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
  const Screen screen = tmux.screen();
  const int line = lineContaining(screen, "Hit any key");
  EXPECT_EQ(screen[line - 2], standPrompt + "29,1*Break*");
  EXPECT_EQ(screen[line - 1], "Hit any key to return to system");
  EXPECT_EQ(lineContaining(screen, "exit status"), 0) << "it must wait for a key";
  tmux.sendKeys({"Left"});
  ASSERT_TRUE(program.awaitEnd(130));
}

// The step prompt with a row written where it stood: its line has been erased once, with
// automatic wrap off meanwhile.
::testing::AssertionResult reachTable(ProgramInTerminal& program) {
  if (auto reached = program.reachStepPrompt(); !reached) return reached;
  program.tmux().sendKeys({"Enter"});
  if (auto shown = program.waitForText(row13); !shown) return shown;
  return program.awaitPrompt(stepPrompt);
}

// Every way of ending gives the terminal its settings and its modes back, with the cursor at the
// start of a line, and an exit status that tells how the program ended.
TEST(Terminal, EveryWayOfEndingGivesTheTerminalBack) {
  struct Case {
    const char* name;
    std::string redirection;
    std::function<::testing::AssertionResult(ProgramInTerminal&)> end;
    int status;
  };
  const auto atStepPrompt = [](int signal) {
    return [signal](ProgramInTerminal& program) {
      if (auto reached = reachTable(program); !reached) return reached;
      program.tmux().type("1");
      program.signal(signal);
      return ::testing::AssertionSuccess();
    };
  };
  const Case cases[] = {
      {"normal end", "",
       [](ProgramInTerminal& program) {
         if (auto reached = reachTable(program); !reached) return reached;
         program.tmux().sendKeys({"S", "Enter"});
         if (auto asked = program.awaitPrompt("Do you want to try another simulation? "); !asked) {
           return asked;
         }
         program.tmux().sendKeys({"n", "Enter"});
         return ::testing::AssertionSuccess();
       },
       0},
      {"break", "",
       [](ProgramInTerminal& program) {
         if (auto reached = reachTable(program); !reached) return reached;
         program.tmux().sendKeys({"C-c"});
         if (!program.tmux().waitForText("Hit any key")) return ::testing::AssertionFailure();
         program.tmux().sendKeys({"Enter"});
         return ::testing::AssertionSuccess();
       },
       130},
      {"SIGINT", "",
       [](ProgramInTerminal& program) {
         if (auto reached = reachTable(program); !reached) return reached;
         program.signal(SIGINT);
         if (!program.tmux().waitForText("Hit any key")) return ::testing::AssertionFailure();
         program.tmux().sendKeys({"x"});
         return ::testing::AssertionSuccess();
       },
       130},
      {"SIGTERM", "", atStepPrompt(SIGTERM), 128 + SIGTERM},
      {"SIGHUP", "", atStepPrompt(SIGHUP), 128 + SIGHUP},
      {"SIGQUIT", "", atStepPrompt(SIGQUIT), 128 + SIGQUIT},
      {"end of input, output to a file", "> out.txt",
       [](ProgramInTerminal& program) {
         if (!program.waitForSettings(true)) return ::testing::AssertionFailure();
         program.tmux().type("29,12,0");
         program.tmux().sendKeys({"Enter", "C-d"});
         return ::testing::AssertionSuccess();
       },
       1},
      {"output that cannot be written, to a full disk", "> /dev/full",
       [](ProgramInTerminal& program) {
         program.pid();
         return ::testing::AssertionSuccess();
       },
       1},
      {"break, output to a file", "> out.txt",
       [](ProgramInTerminal& program) {
         if (auto shown = program.awaitInFile("out.txt", standPrompt); !shown) return shown;
         program.tmux().type("29,1");
         program.tmux().sendKeys({"C-c"});
         // Nobody could see a request for a key: the program ends at once, with no key.
         return program.awaitInFile("out.txt", "Hit any key to return to system\r\n");
       },
       130},
      {"Ctrl+D after part of a reply, then Ctrl+C, output to a file", "> out.txt",
       [](ProgramInTerminal& program) {
         if (auto shown = program.awaitInFile("out.txt", standPrompt); !shown) return shown;
         // Ctrl+D hands the part typed so far over; the break must still come at once, and the
         // part is never taken as a reply.
         program.tmux().type("29,1");
         program.tmux().sendKeys({"C-d"});
         std::this_thread::sleep_for(std::chrono::milliseconds(200));
         program.tmux().sendKeys({"C-c"});
         if (auto shown = program.awaitInFile("out.txt", "*Break*"); !shown) return shown;
         const std::string out = readFile(program.tmux().directory() + "/out.txt");
         if (out.find("Redo from start") != std::string::npos) {
           return ::testing::AssertionFailure() << "the part of a reply was taken as a reply";
         }
         return ::testing::AssertionSuccess();
       },
       130},
      {"Ctrl+D after part of a reply, then SIGTERM, output to a file", "> out.txt",
       [](ProgramInTerminal& program) {
         if (auto shown = program.awaitInFile("out.txt", standPrompt); !shown) return shown;
         program.tmux().type("29,1");
         program.tmux().sendKeys({"C-d"});
         std::this_thread::sleep_for(std::chrono::milliseconds(200));
         program.signal(SIGTERM);
         return ::testing::AssertionSuccess();
       },
       128 + SIGTERM},
      {"SIGTERM while a key is awaited after a break", "",
       [](ProgramInTerminal& program) {
         if (auto reached = reachTable(program); !reached) return reached;
         program.tmux().sendKeys({"C-c"});
         if (!program.tmux().waitForText("Hit any key")) return ::testing::AssertionFailure();
         program.signal(SIGTERM);
         return ::testing::AssertionSuccess();
       },
       128 + SIGTERM},
      {"SIGPIPE, output to a pipe that closes", "| head -c 1 > /dev/null",
       [](ProgramInTerminal& program) {
         // The reader takes the first output and ends; the output after a reply then fails.
         program.pid();
         program.tmux().sendKeys({"29,12,0", "Enter", "800", "Enter", "18", "Enter", "Enter"});
         return ::testing::AssertionSuccess();
       },
       128 + SIGPIPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramInTerminal program(80, 40, c.redirection);
    ASSERT_TRUE(c.end(program)) << program.tmux().describe();
    EXPECT_TRUE(program.awaitEnd(c.status));
  }
}

TEST(Terminal, OutputToAFileGetsThePromptsWhileTheTerminalShowsTheTyping) {
  ProgramInTerminal program(80, 25, "> out.txt");
  TmuxSession& tmux = program.tmux();
  for (const std::string reply : {"29,12,0", "800", "18", "", "s", "n"}) {
    tmux.type(reply);
    tmux.sendKeys({"Enter"});
  }
  ASSERT_TRUE(program.awaitEnd(0));
  const std::string out = readFile(tmux.directory() + "/out.txt");
  EXPECT_NE(out.find("\r\n" + standPrompt + "\r\nThe estimated top height is"), std::string::npos)
      << out;
  EXPECT_NE(out.find(row13 + "\r\n"), std::string::npos) << out;
  EXPECT_EQ(tmux.screen()[0], "29,12,0") << tmux.describe();
}

TEST(Terminal, APasteOfSeveralLinesIsReadAsSeveralRepliesInOrder) {
  ProgramInTerminal program(80, 40);
  ASSERT_TRUE(program.awaitPrompt(standPrompt));
  TmuxSession& tmux = program.tmux();
  tmux.sendKeys({"29,12,0", "Enter", "800", "Enter", "18", "Enter", "Enter", "14", "Enter"});
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) { return lineContaining(s, row14) > 0; }));
  ASSERT_TRUE(program.awaitPrompt(stepPrompt));
  const Screen screen = tmux.screen();
  EXPECT_GT(lineContaining(screen, standPrompt + "29,12,0"), 0);
  EXPECT_GT(lineContaining(screen, "Starting stocking (sph)? 800"), 0);
  const int first = lineContaining(screen, row12);
  EXPECT_EQ(screen[first], row13);
  EXPECT_EQ(screen[first + 1], row14);
}

TEST(Terminal, AStoppedProgramGivesTheTerminalBackAndRedrawsThePromptAndReplyWhenContinued) {
  ProgramInTerminal program(80, 40);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  tmux.type("1");
  ASSERT_TRUE(program.waitForText(stepPrompt + "1"));
  program.signal(SIGTSTP);
  EXPECT_TRUE(program.waitForSettings(true)) << "the settings are not given back when stopped";
  program.signal(SIGCONT);
  EXPECT_TRUE(program.waitForSettings(false)) << "no raw mode after continuing";
  // The prompt and the reply so far stand again on the cursor's line.
  ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
    const int row = tmux.cursorRow();
    return row >= 1 && row <= static_cast<int>(s.size()) && s[row - 1] == stepPrompt + "1" &&
           tmux.cursorColumn() == static_cast<int>(stepPrompt.size()) + 2;
  })) << tmux.describe();
  tmux.type("4");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(program.waitForText(row14));
}

// Ctrl+C while a long run of rows is being written breaks it off after the row being written,
// not once the whole run has been written and the next prompt reached.
TEST(Terminal, ABreakDuringALongRunOfRowsTakesEffectAtOnce) {
  ProgramInTerminal program(80, 30);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  // Some 32,000 rows, the last of which would end with a failure of the next default target.
  tmux.sendKeys({"32767", "Enter", "C-c"});
  ASSERT_TRUE(program.waitForText("Hit any key to return to system")) << tmux.describe();
  const Screen screen = tmux.screen();
  EXPECT_EQ(lineContaining(screen, "Value out of range"), 0) << tmux.describe();
  const int line = lineContaining(screen, "*Break*");
  ASSERT_GT(line, 1);
  EXPECT_EQ(screen[line - 1], "*Break*") << "the break stands at the start of its own line";
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(program.awaitEnd(130));
}

// Keys typed while rows are being written are not echoed among them: they wait for the next
// prompt, where the line editor takes them.
TEST(Terminal, KeysTypedAheadWaitForTheNextPrompt) {
  ProgramInTerminal program(80, 30);
  ASSERT_TRUE(program.reachStepPrompt());
  TmuxSession& tmux = program.tmux();
  tmux.sendKeys({"3000", "Enter"});
  tmux.type("abc");
  ASSERT_TRUE(program.waitForText(stepPrompt + "abc")) << tmux.describe();
  const Screen screen = tmux.screen();
  int linesWithAbc = 0;
  for (const std::string& line : screen) {
    if (line.find("abc") != std::string::npos) ++linesWithAbc;
  }
  EXPECT_EQ(linesWithAbc, 1) << tmux.describe();
  EXPECT_EQ(tmux.cursorColumn(), static_cast<int>(stepPrompt.size()) + 4);
}

// A wide character takes two columns: the cursor moves over it by both, and one that would reach
// past column 80 stands whole at the start of the next line, in a window of 80 columns, where
// the terminal would wrap it, and in a wider one, where it would not.
TEST(Terminal, TheLineEditorCountsTwoColumnsForAWideCharacter) {
  const std::string zhong = "\xe4\xb8\xad";
  for (const int width : {80, 100}) {
    SCOPED_TRACE("window width " + std::to_string(width));
    ProgramInTerminal program(width, 40);
    ASSERT_TRUE(program.reachStepPrompt());
    TmuxSession& tmux = program.tmux();
    const int line = tmux.cursorRow();
    tmux.type("1" + zhong + "23");
    tmux.sendKeys({"Left", "Left"});
    tmux.type("9");
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      return s[line - 1] == stepPrompt + "1" + zhong + "93" && tmux.cursorColumn() == 41;
    }));
    // Esc erases the reply; what follows is typed once that shows, so that it does not come in the
    // same read as the Esc, which would make it Alt with a key.
    const auto erase = [&] {
      tmux.sendKeys({"Escape"});
      return program.waitUntil([&](const Screen& s) {
        return s[line - 1] == stepPrompt.substr(0, stepPrompt.size() - 1) &&
               tmux.cursorColumn() == 37;
      });
    };
    const std::string x43(43, 'x');
    ASSERT_TRUE(erase());
    tmux.type(x43 + zhong + "y");
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      return s[line - 1] == stepPrompt + x43 && s[line] == zhong + "y" &&
             tmux.cursorRow() == line + 1 && tmux.cursorColumn() == 4;
    }));
    tmux.sendKeys({"Home", "DC"});
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      return s[line - 1] == stepPrompt + x43.substr(1) + zhong && s[line] == "y" &&
             tmux.cursorRow() == line && tmux.cursorColumn() == 37;
    }));
    ASSERT_TRUE(erase());
    tmux.type("15");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.waitForText(row15));
  }
}

}  // namespace
}  // namespace radiata::testing
