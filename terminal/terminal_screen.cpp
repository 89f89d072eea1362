#include "terminal_screen.h"

#include <csignal>

#include "terminal.h"
#include "terminal_reader.h"

namespace radiata {
namespace {

// The prompt-line erase blanks this many columns of the line where the reply ended.
constexpr int erasedColumns = 60;

}  // namespace

std::string TerminalScreen::clearScreen() const { return std::string(control::clearScreen); }

// The reply has just ended with a line end, so it ended on the line above the cursor, after a
// scroll too. The cursor goes there by a relative move, which needs no answer from the terminal.
// Automatic wrap is off while the blanks are written, so that on a terminal narrower than 80
// columns they stay on that line.
std::string TerminalScreen::erasePromptLine() const {
  std::string bytes = control::cursorUp(1);
  bytes += control::carriageReturn;
  bytes += control::autowrapOff;
  bytes.append(erasedColumns, ' ');
  bytes += control::autowrapOn;
  bytes += control::carriageReturn;
  return bytes;
}

void TerminalScreen::lineSent(int column) const {
  if (!watching_) return;
  if (reader_ && reader_->takeBreakTypedAhead()) throw BreakRequest{column};
  if (!terminal_) return;
  for (;;) {
    switch (const int signal = terminal_->takePendingSignal()) {
      case 0:
        return;
      case SIGTSTP:
        terminal_->stopProgram();  // until continued
        break;
      case SIGCONT:
        // Continued after a stop: the settings between replies again.
        terminal_->keepQuietBetweenReplies();
        break;
      case SIGINT:
        throw BreakRequest{column};
      default:
        throw EndingSignal{signal, column};
    }
  }
}

}  // namespace radiata
