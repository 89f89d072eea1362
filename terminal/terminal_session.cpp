#include "terminal/terminal_session.h"

#include <unistd.h>

#include <csignal>
#include <exception>
#include <optional>

#include "console/break_report.h"
#include "console/output_sink.h"
#include "terminal/terminal.h"
#include "terminal/terminal_reader.h"
#include "terminal/terminal_screen.h"

namespace radiata {

int runOnTerminal(bool outputIsTerminal, const std::function<int(Console&)>& dialogue) {
  int status = 0;
  int endingSignal = 0;
  std::exception_ptr failure;
  {
    Terminal terminal(STDIN_FILENO, outputIsTerminal);
    DescriptorSink output(STDOUT_FILENO);
    // The line editor on the screen, else the terminal's own line editing.
    std::optional<ScreenReader> screenReader;
    std::optional<TerminalLineReader> lineReader;
    ReplyReader* reader = nullptr;
    if (outputIsTerminal) {
      reader = &screenReader.emplace(terminal, output);
    } else {
      reader = &lineReader.emplace(terminal);
    }
    TerminalScreen screen(&terminal, screenReader ? &*screenReader : nullptr);
    if (outputIsTerminal) terminal.keepQuietBetweenReplies();
    Console console(
        *reader, output,
        ConsoleMode{.screen = outputIsTerminal ? &screen : nullptr, .echoReplies = false});
    try {
      status = dialogue(console);
    } catch (const BreakRequest& request) {
      screen.stopWatching();
      printBreak(console, request.column);
      endingSignal = SIGINT;
      // Only a screen can show the request for a key; with the output in a file or pipe nobody
      // sees it, and the program ends at once. A signal that ends the program while it waits
      // ends it as that signal.
      if (screenReader) {
        if (const int signal = screenReader->waitForKey()) endingSignal = signal;
      }
      console.endLine();
    } catch (const EndingSignal& ending) {
      screen.stopWatching();
      console.setColumn(ending.column);
      if (ending.column > 1) console.endLine();
      endingSignal = ending.signal;
    } catch (...) {
      // Anything else ends the program too. It is held here so that the terminal gets its
      // settings back whoever is above, and goes on once it has them, to be reported where the
      // program ends (program.h), from the start of a line.
      failure = std::current_exception();
      screen.stopWatching();
      try {
        if (console.column() > 1) console.endLine();
      } catch (const OutputFailure&) {
        // The failure reported is the first one.
      }
    }
    // The terminal's own echo of what was typed ends mid-line.
    if (endingSignal != 0 && !outputIsTerminal) terminal.startNewLine();
  }  // the console's output is sent on, and the terminal's settings are given back
  if (failure) std::rethrow_exception(failure);
  if (endingSignal != 0) endBySignal(endingSignal);
  return status;
}

}  // namespace radiata
