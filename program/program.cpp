#include "program/program.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "console/console.h"
#include "console/line_reader.h"
#include "console/output_sink.h"
#include "terminal/terminal_screen.h"
#include "terminal/terminal_session.h"

namespace radiata {

namespace {

int runOnStandardStreams(const std::function<int(Console&)>& dialogue) {
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // Typed at a terminal: the program's line editor on a screen, else the terminal's own.
  if (inputIsTerminal) return runOnTerminal(outputIsTerminal, dialogue);
  // Replies from a file or pipe; on a screen they are shown after their prompts as if typed.
  LineReader reader(STDIN_FILENO);
  DescriptorSink sink(STDOUT_FILENO);
  const TerminalScreen screen;
  Console console(
      reader, sink,
      ConsoleMode{.screen = outputIsTerminal ? &screen : nullptr, .echoReplies = outputIsTerminal});
  return dialogue(console);
}

}  // namespace

int runProgram(const std::function<int(Console&)>& dialogue) {
  // The one place where the program reports what ended it by an exception. The terminal, if any,
  // has its settings back already: the session has ended.
  try {
    return runOnStandardStreams(dialogue);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "radiata: %s\n", failure.what());
  } catch (...) {
    std::fprintf(stderr, "radiata: ended by an exception of unknown kind\n");
  }
  return 1;
}

}  // namespace radiata
