// An exception that nothing in the program expects, raised at a prompt of the line editor: the
// terminal gets its settings and modes back whether the exception unwinds to where the program
// reports it or ends the program through std::terminate, where nothing unwinds.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/program/program_in_terminal.h"

namespace radiata::testing {
namespace {

TEST(Terminal, AnUnexpectedExceptionGivesTheTerminalBack) {
  struct Case {
    std::string reply;
    int status;
    std::string report;  // a line of the screen after the program's end
  };
  const Case cases[] = {
      {"throw", 1, "radiata: the dialogue failed at its first prompt"},
      {"unknown", 1, "radiata: ended by an exception of unknown kind"},
      // The report of the handler that std::terminate calls, which then aborts.
      {"noexcept", 128 + SIGABRT, "  what():  the dialogue failed where nothing catches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ProgramInTerminal program(80, 25, "", "", 0, FAILING_DIALOGUE_EXECUTABLE);
    ASSERT_TRUE(program.awaitPrompt("How does it fail? "));
    program.tmux().type(c.reply);
    program.tmux().sendKeys({"Enter"});
    EXPECT_TRUE(program.awaitEnd(c.status));
    const Screen screen = program.tmux().screen();
    const int line = lineContaining(screen, c.report);
    ASSERT_GT(line, 0) << program.tmux().describe();
    EXPECT_EQ(screen[static_cast<std::size_t>(line - 1)], c.report);
  }
}

}  // namespace
}  // namespace radiata::testing
