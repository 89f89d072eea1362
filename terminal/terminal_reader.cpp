#include "terminal/terminal_reader.h"

#include <csignal>

#include "terminal/line_editor.h"

namespace radiata {
namespace {

// How long the rest of a key's sequence may lag behind its ESC before the ESC counts as the Esc
// key on its own.
constexpr int escapeWaitMs = 100;

// Raw mode for as long as it lives.
class RawModeScope {
 public:
  explicit RawModeScope(Terminal& terminal) : terminal_(terminal) { terminal_.enterRawMode(); }
  ~RawModeScope() { terminal_.leaveRawMode(); }
  RawModeScope(const RawModeScope&) = delete;
  RawModeScope& operator=(const RawModeScope&) = delete;

 private:
  Terminal& terminal_;
};

}  // namespace

TerminalInput ScreenReader::readIntoDecoder() {
  TerminalInput input = terminal_.read(decoder_.awaitsEscape() ? escapeWaitMs : -1);
  if (input.kind == TerminalInput::Kind::bytes) decoder_.feed(input.bytes);
  if (input.kind == TerminalInput::Kind::timedOut) decoder_.timeOut();
  return input;
}

std::optional<std::string> ScreenReader::readReply(int column, std::string_view lineSoFar) {
  RawModeScope raw(terminal_);
  windowWidth_ = terminal_.windowWidth();
  LineEditor editor(column, windowWidth_);
  bool stopped = false;
  for (;;) {
    if (const std::optional<Key> key = decoder_.nextKey()) {
      screen_.write(editor.apply(*key));
      if (editor.interrupted()) throw BreakRequest{editor.endColumn()};
      if (editor.finished()) {
        lastReplyEndColumn_ = editor.endColumn();
        // What has arrived already belongs to the next replies; read it before the terminal
        // leaves raw mode.
        decoder_.feed(terminal_.readAvailable());
        return editor.reply();
      }
      continue;
    }
    const TerminalInput input = readIntoDecoder();
    switch (input.kind) {
      case TerminalInput::Kind::bytes:
      case TerminalInput::Kind::timedOut:
      case TerminalInput::Kind::ready:
        break;
      case TerminalInput::Kind::ended:
        screen_.write(editor.moveToEnd());
        return std::nullopt;
      case TerminalInput::Kind::signal:
        switch (input.signal) {
          case SIGTSTP:
            // The settings are given back already; the shell's report goes on a line of its own.
            screen_.write(editor.moveToEnd() + std::string(control::lineEnd));
            terminal_.stopProgram();
            stopped = true;
            break;
          case SIGCONT:
            // Continued: what the screen shows now is unknown, so the prompt and the reply are
            // drawn afresh on a line of their own.
            terminal_.enterRawMode();
            if (!stopped) screen_.write(control::lineEnd);
            screen_.write(std::string(control::carriageReturn) + std::string(lineSoFar) +
                          editor.redraw());
            stopped = false;
            break;
          case SIGINT:
            screen_.write(editor.moveToEnd());
            throw BreakRequest{editor.endColumn()};
          default:
            screen_.write(editor.moveToEnd());
            throw EndingSignal{input.signal, editor.endColumn()};
        }
        break;
    }
  }
}

bool ScreenReader::takeBreakTypedAhead() {
  if (!decoder_.holds(KeyKind::interrupt)) return false;
  decoder_.dropKeys();
  return true;
}

int ScreenReader::waitForKey() {
  RawModeScope raw(terminal_);
  while (!decoder_.nextKey()) {
    const TerminalInput input = readIntoDecoder();
    switch (input.kind) {
      case TerminalInput::Kind::bytes:
      case TerminalInput::Kind::timedOut:
      case TerminalInput::Kind::ready:
        break;
      case TerminalInput::Kind::ended:
        return 0;
      case TerminalInput::Kind::signal:
        if (input.signal == SIGTSTP) {
          terminal_.stopProgram();
        } else if (input.signal == SIGCONT) {
          terminal_.enterRawMode();
        } else {
          return input.signal;
        }
        break;
    }
  }
  return 0;
}

std::optional<std::string> TerminalLineReader::readReply(int column, std::string_view) {
  // The terminal hands over a line once Enter ends it, or what is typed so far at Ctrl+D. Every
  // read waits with the signals let in, so that a break or a signal that ends the program takes
  // effect at once, also after part of a line; that part is never taken as a reply then.
  LineGatherer line;
  for (;;) {
    if (start_ < pending_.size()) {
      start_ += line.take(std::string_view(pending_).substr(start_));
      if (line.complete()) return line.finish();
      continue;
    }
    TerminalInput input = terminal_.read();
    switch (input.kind) {
      case TerminalInput::Kind::signal:
        if (input.signal == SIGINT) throw BreakRequest{column};
        throw EndingSignal{input.signal, column};
      case TerminalInput::Kind::bytes:
        pending_ = std::move(input.bytes);
        start_ = 0;
        break;
      case TerminalInput::Kind::ended:
        // A last line that Ctrl+D handed over without its line end still counts.
        if (!line.started()) return std::nullopt;
        return line.finish();
      case TerminalInput::Kind::ready:
      case TerminalInput::Kind::timedOut:
        break;
    }
  }
}

}  // namespace radiata
