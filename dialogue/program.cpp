#include "dialogue/program.h"

#include <unistd.h>

#include "console/console.h"
#include "console/line_reader.h"
#include "console/output_sink.h"
#include "console/terminal_session.h"
#include "dialogue/dialogue.h"

namespace radiata {

// --- Choosing the reader and the console mode from the standard streams ---
int runProgram() {
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // Typed at a terminal: the program's line editor on a screen, else the terminal's own.
  if (inputIsTerminal) return runOnTerminal(outputIsTerminal, runDialogue);
  LineReader reader(STDIN_FILENO, inputIsTerminal);
  DescriptorSink sink(STDOUT_FILENO);
  Console console(
      reader, sink,
      ConsoleMode{.screen = outputIsTerminal, .echoReplies = outputIsTerminal && !inputIsTerminal});
  return runDialogue(console);
}

}  // namespace radiata
