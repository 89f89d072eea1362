// The console: the only way the program writes output and reads replies. It keeps the current
// column of the 80-column screen for everything written, buffers output, and flushes it before
// each reply is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/line_width.h"
#include "console/output_buffer.h"
#include "console/output_sink.h"
#include "console/reply_reader.h"
#include "console/screen_control.h"

namespace radiata {

struct ConsoleMode {
  // Output goes to a terminal, which these controls drive: a character written after column 80
  // first wraps to a new line. To a file or pipe (no controls) nothing wraps, while the column is
  // counted all the same, and the screen operations do nothing.
  const ScreenControl* screen = nullptr;
  // A reply that the reader does not show itself is written after its prompt, as if it had been
  // typed (replies read from a file while the output is a terminal).
  bool echoReplies = false;
  // To a file or pipe, output is sent on in blocks of at least this many bytes, and before each
  // reply. A harness that stops a run once its output has outgrown a budget sends smaller blocks.
  std::size_t blockSize = 64 * 1024;
};

class Console {
 public:
  Console(ReplyReader& replies, OutputSink& output, ConsoleMode mode);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The current column, 1-based: 81 after a character has been written in column 80.
  int column() const { return column_; }

  // Writes one character at the current column, wrapping first on a screen when the column is 81.
  void writeChar(char c);
  // Writes each character of `text` as `writeChar` does; no fit rule.
  void writeChars(std::string_view text) {
    if (mode_.screen) return writeCharsOnScreen(text);
    // Nothing wraps on a file: the text goes on as it is.
    buffer_.append(text);
    column_ += static_cast<int>(text.size());
  }
  // Writes `count` blanks.
  void writeBlanks(int count);
  // Writes the characters, at most `most` of them, that `fill` puts at the pointer it is given
  // and returns the end of: on a file straight into the output buffer, on a screen as writeChars
  // does.
  template <typename Fill>
  void writeFilled(std::size_t most, Fill&& fill) {
    if (mode_.screen) return writeFilledOnScreen(most, fill);
    char* const start = buffer_.room(most);
    const auto written = static_cast<std::size_t>(fill(start) - start);
    buffer_.commit(written);
    column_ += static_cast<int>(written);
  }
  // A line end: CR LF, and the column becomes 1. On a screen the line is sent on at once.
  void endLine();
  // Sets the column where a reply broken off by a signal left the cursor.
  void setColumn(int column) { column_ = column; }

  // The screen operations of ScreenControl; on a file or pipe they do nothing.
  void clearScreen();
  void erasePromptLine();

  // Sends all buffered output on.
  void flush();

  // Reads one reply: flushes the output, reads the line, shows it where it must be shown, and
  // writes the line end that ends it. Raises EndOfInput when input ends.
  std::string readReply();

 private:
  void writeCharsOnScreen(std::string_view text);
  template <typename Fill>
  void writeFilledOnScreen(std::size_t most, Fill& fill) {
    std::string text(most, ' ');
    text.resize(static_cast<std::size_t>(fill(text.data()) - text.data()));
    writeCharsOnScreen(text);
  }

  ReplyReader& replies_;
  OutputSink& output_;
  ConsoleMode mode_;
  int column_ = 1;
  OutputBuffer buffer_;
  std::string lineSoFar_;  // the text of the cursor's line as far as it has been sent on
};

}  // namespace radiata
