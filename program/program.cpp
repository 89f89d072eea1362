#include "program/program.h"

#include <unistd.h>

#include <cstdio>

#include "console/console.h"
#include "console/line_reader.h"
#include "console/output_sink.h"
#include "dialogue/dialogue.h"
#include "terminal/terminal_screen.h"
#include "terminal/terminal_session.h"

namespace radiata {

namespace {

int runOnStandardStreams() {
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // Typed at a terminal: the program's line editor on a screen, else the terminal's own.
  if (inputIsTerminal) return runOnTerminal(outputIsTerminal, runDialogue);
  // Replies from a file or pipe; on a screen they are shown after their prompts as if typed.
  LineReader reader(STDIN_FILENO);
  DescriptorSink sink(STDOUT_FILENO);
  const TerminalScreen screen;
  Console console(
      reader, sink,
      ConsoleMode{.screen = outputIsTerminal ? &screen : nullptr, .echoReplies = outputIsTerminal});
  return runDialogue(console);
}

}  // namespace

int runProgram() {
  try {
    return runOnStandardStreams();
  } catch (const OutputFailure& failure) {
    // The terminal, if any, has its settings back already: the session has ended.
    std::fprintf(stderr, "radiata: %s\n", failure.what());
    return 1;
  }
}

}  // namespace radiata
