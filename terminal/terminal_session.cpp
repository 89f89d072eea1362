#include "terminal_session.h"

#include <unistd.h>

#include <csignal>
#include <memory>

#include "break_report.h"
#include "output_sink.h"
#include "terminal.h"
#include "terminal_reader.h"
#include "terminal_screen.h"

namespace radiata {

int runOnTerminal(bool outputIsTerminal, const std::function<int(Console&)>& dialogue) {
  int status = 0;
  int endingSignal = 0;
  {
    Terminal terminal(STDIN_FILENO, outputIsTerminal);
    DescriptorSink output(STDOUT_FILENO);
    std::unique_ptr<TerminalReplyReader> reader;
    if (outputIsTerminal) {
      reader = std::make_unique<ScreenReader>(terminal, output);
    } else {
      reader = std::make_unique<TerminalLineReader>(terminal, STDIN_FILENO);
    }
    const TerminalScreen screen;
    Console console(
        *reader, output,
        ConsoleMode{.screen = outputIsTerminal ? &screen : nullptr, .echoReplies = false});
    try {
      status = dialogue(console);
    } catch (const BreakRequest& request) {
      printBreak(console, request.column);
      reader->waitForKey();
      console.endLine();
      endingSignal = SIGINT;
    } catch (const EndingSignal& ending) {
      console.setColumn(ending.column);
      if (ending.column > 1) console.endLine();
      endingSignal = ending.signal;
    }
    // The terminal's own echo of what was typed ends mid-line.
    if (endingSignal != 0 && !outputIsTerminal) terminal.startNewLine();
  }  // the console's output is sent on, and the terminal's settings are given back
  if (endingSignal != 0) endBySignal(endingSignal);
  return status;
}

}  // namespace radiata
