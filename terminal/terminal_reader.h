// Replies typed at a terminal: into the program's own line editor with the terminal in raw mode
// (output to the screen), or into the terminal's own line editing (output to a file or pipe).
// Both turn Ctrl+C, and the signals that end the program, into exceptions that leave the reply
// and reach the one place that ends the program (terminal_session.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/line_reader.h"
#include "console/output_sink.h"
#include "console/reply_reader.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal.h"

namespace radiata {

// Ctrl+C while a reply was typed. `column` is the console's column right after the typed text,
// where "*Break*" goes.
struct BreakRequest {
  int column;
};

// A signal that ends the program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) arrived while a reply was
// awaited. `column` is the console's column right after the typed text.
struct EndingSignal {
  int signal;
  int column;
};

// Replies typed into the line editor, with the echo written to the screen. Raw mode is on while a
// reply is typed. Bytes that arrive beyond the reply's Enter (a paste of several lines, keys typed
// ahead) are kept for the next reply. SIGTSTP gives the screen back and stops the program; when it
// is continued, raw mode is on again and the reply is drawn afresh on the cursor's line.
class ScreenReader : public ReplyReader {
 public:
  ScreenReader(Terminal& terminal, OutputSink& screen) : terminal_(terminal), screen_(screen) {}

  std::optional<std::string> readReply(int column, std::string_view lineSoFar) override;
  bool showsReply() const override { return true; }
  // Waits for one key press, with the terminal in raw mode meanwhile. Returns 0 after a key or
  // at the end of input, or the signal that ends the program if one came first (SIGTERM, SIGHUP,
  // SIGQUIT, SIGPIPE or SIGINT).
  int waitForKey();

  // Whether Ctrl+C came in among the keys typed ahead of the next reply, with the Enter of the last
  // one: a break that should not wait for the next prompt. The keys typed ahead are dropped then,
  // the break among them.
  bool takeBreakTypedAhead();

  // The console's column right after the last reply ended with Enter, and the width of the window
  // it was typed in (0 when not known): the prompt-line erase needs to know how many lines of the
  // window the reply's line takes.
  int lastReplyEndColumn() const { return lastReplyEndColumn_; }
  int windowWidth() const { return windowWidth_; }

 private:
  // Waits for what the terminal sends next, as long as a lone ESC may still start a sequence or
  // for ever, and hands bytes and the end of that wait to the decoder; the input is given back
  // for the end of input and signals.
  TerminalInput readIntoDecoder();

  Terminal& terminal_;
  OutputSink& screen_;
  KeyDecoder decoder_;
  int lastReplyEndColumn_ = 1;
  int windowWidth_ = 0;
};

// Replies typed into the terminal's own line editing, which echoes them; the output goes to a file
// or pipe. The interrupt key gives the break here.
class TerminalLineReader : public ReplyReader {
 public:
  explicit TerminalLineReader(Terminal& terminal) : terminal_(terminal) {}

  std::optional<std::string> readReply(int column, std::string_view lineSoFar) override;
  bool showsReply() const override { return true; }

 private:
  Terminal& terminal_;
  std::string pending_;  // bytes read but not yet taken, from start_ on
  std::size_t start_ = 0;
};

}  // namespace radiata
