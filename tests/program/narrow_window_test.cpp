// The program in a window narrower than its 80 columns: the window wraps each line of the table
// onto two of its lines, the reply is edited where the window shows it, and the step prompt's
// line is erased on every window line it takes, so that the table still grows as one block where
// the prompt stood.
#include <gtest/gtest.h>

#include "tests/program/program_in_terminal.h"

namespace radiata::testing {
namespace {

const std::string row16 = "  16       23.4        763       31.1       22.8        244";
const std::string row17 = "  17       24.9        753       34.3       24.1        284";

// A line of the console as a window `width` columns wide shows it, trailing blanks dropped.
Screen inWindow(const std::string& line, int width) {
  Screen lines;
  for (std::size_t at = 0; at == 0 || at < line.size(); at += static_cast<std::size_t>(width)) {
    std::string part = line.substr(at, static_cast<std::size_t>(width));
    part.erase(part.find_last_not_of(' ') + 1);
    lines.push_back(part);
  }
  return lines;
}

// The window's lines from line `first` (1-based) on are `expected`.
void expectLinesFrom(const TmuxSession& tmux, int first, const Screen& expected) {
  const Screen screen = tmux.screen();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(screen[static_cast<std::size_t>(first - 1) + i], expected[i])
        << "window line " << first + static_cast<int>(i) << "\n"
        << tmux.describe();
  }
}

TEST(NarrowWindow, TheTableGrowsAsOneBlockWhereThePromptStoodAndRepliesAreEditedInPlace) {
  for (const int width : {40, 50}) {
    SCOPED_TRACE("a window " + std::to_string(width) + " columns wide");
    ProgramInTerminal program(width, 70);
    ASSERT_TRUE(program.reachStepPrompt());
    TmuxSession& tmux = program.tmux();
    const int first = lineContaining(tmux.screen(), row12.substr(0, 30));
    ASSERT_GT(first, 0) << tmux.describe();

    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));
    tmux.type("14");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));

    // A reply that runs past the window's edge, edited at its start: the prompt and the reply
    // take two lines of the window.
    const int line = tmux.cursorRow();
    const std::string reply = "17 years in all";
    const int end = static_cast<int>(stepPrompt.size() + reply.size());  // 51 columns
    tmux.type("19" + reply.substr(2));
    tmux.sendKeys({"Home", "Right"});
    tmux.type("7");
    const Screen typed = inWindow(stepPrompt + reply, width);
    ASSERT_TRUE(program.waitUntil([&](const Screen& s) {
      return s[line - 1] == typed[0] && s[line] == typed[1] && tmux.cursorRow() == line &&
             tmux.cursorColumn() == 39;
    }));
    tmux.sendKeys({"End"});
    ASSERT_TRUE(program.waitUntil([&](const Screen&) {
      return tmux.cursorRow() == line + 1 && tmux.cursorColumn() == end - width + 1;
    }));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.waitForText(row17.substr(0, 30)));
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));

    // Every row on two lines of the window, one under the other, and nothing of the prompts
    // left among them.
    Screen expected;
    for (const std::string& row : {row12, row13, row14, row15, row16, row17}) {
      for (const std::string& part : inWindow(row, width)) expected.push_back(part);
    }
    expected.push_back(stepPrompt.substr(0, 35));
    expectLinesFrom(tmux, first, expected);
    EXPECT_EQ(tmux.cursorRow(), first + static_cast<int>(expected.size()) - 1);
    EXPECT_EQ(tmux.cursorColumn(), 37);

    tmux.type("S");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt("Do you want to try another simulation? "));
    tmux.type("n");
    tmux.sendKeys({"Enter"});
    EXPECT_TRUE(program.awaitEnd(0));
  }
}

TEST(NarrowWindow, AReplyEndingAtTheWindowsLastColumnLeavesTheRowAboveWhole) {
  // The prompt and reply fill the window's line to its last column, where the terminal holds the
  // cursor before wrapping: erasing the prompt's line must not take the row above with it.
  for (const auto& [width, reply] :
       {std::pair{40, std::string("13.0")}, std::pair{44, std::string("00000013")}}) {
    SCOPED_TRACE("a window " + std::to_string(width) + " columns wide");
    ASSERT_EQ(stepPrompt.size() + reply.size(), static_cast<std::size_t>(width));
    ProgramInTerminal program(width, 70);
    ASSERT_TRUE(program.reachStepPrompt());
    TmuxSession& tmux = program.tmux();
    const int first = lineContaining(tmux.screen(), row12.substr(0, 30));
    ASSERT_GT(first, 0) << tmux.describe();
    tmux.type(reply);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.waitForText(row13.substr(0, 30)));
    ASSERT_TRUE(program.awaitPrompt(stepPrompt));
    Screen expected = inWindow(row12, width);
    for (const std::string& part : inWindow(row13, width)) expected.push_back(part);
    expected.push_back(stepPrompt.substr(0, 35));
    expectLinesFrom(tmux, first, expected);
    tmux.type("S");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(program.awaitPrompt("Do you want to try another simulation? "));
    tmux.type("n");
    tmux.sendKeys({"Enter"});
    EXPECT_TRUE(program.awaitEnd(0));
  }
}

}  // namespace
}  // namespace radiata::testing
