#include "dialogue/program.h"

#include <unistd.h>

#include "console/console.h"
#include "console/line_reader.h"
#include "console/output_sink.h"
#include "dialogue/dialogue.h"

namespace radiata {

// --- Choosing the reader and the console mode from the standard streams ---
int runProgram() {
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  LineReader reader(STDIN_FILENO, inputIsTerminal);
  DescriptorSink sink(STDOUT_FILENO);
  Console console(
      reader, sink,
      ConsoleMode{.screen = outputIsTerminal, .echoReplies = outputIsTerminal && !inputIsTerminal});
  return runDialogue(console);
}

}  // namespace radiata
