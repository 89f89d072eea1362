#include "terminal/terminal_screen.h"

#include <algorithm>
#include <csignal>

#include "terminal/line_editor.h"
#include "terminal/terminal.h"
#include "terminal/terminal_reader.h"

namespace radiata {
namespace {

// The prompt-line erase blanks this many columns of the line where the reply ended.
constexpr int erasedColumns = 60;

}  // namespace

std::string TerminalScreen::clearScreen() const { return std::string(control::clearScreen); }

// The reply has just ended with a line end, so it ended on the line above the cursor, after a
// scroll too. The cursor goes there by a relative move, which needs no answer from the terminal.
// Automatic wrap is off while the blanks are written, so that they stay on that line. In a window
// narrower than 80 columns the line where the reply ended takes several lines of the window, and
// its first 60 columns are blanked on each of them in turn, the cursor left at the first.
std::string TerminalScreen::erasePromptLine() const {
  const int width = usedWindowWidth(reader_ ? reader_->windowWidth() : 0);
  const int used = reader_ ? reader_->lastReplyEndColumn() - 1 : 0;
  const int lines = used == 0 ? 1 : (used - 1) / width + 1;
  std::string bytes = control::cursorUp(lines);
  bytes += control::carriageReturn;
  bytes += control::autowrapOff;
  bytes.append(erasedColumns, ' ');
  int down = 0;
  for (int blanked = width; blanked < erasedColumns && down + 1 < lines; blanked += width) {
    bytes += control::cursorDown(1);
    bytes += control::carriageReturn;
    bytes.append(static_cast<std::size_t>(std::min(width, erasedColumns - blanked)), ' ');
    ++down;
  }
  bytes += control::autowrapOn;
  if (down > 0) bytes += control::cursorUp(down);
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
