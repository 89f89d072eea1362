#include "console/console.h"

namespace radiata {

Console::Console(ReplyReader& replies, OutputSink& output, ConsoleMode mode)
    : replies_(replies), output_(output), mode_(mode), buffer_(mode.blockSize + 4096) {}

// What is still buffered goes out; a failure to write it is the caller's to see from its own last
// flush (the dialogue flushes before it ends), never an exception out of a destructor.
Console::~Console() {
  try {
    flush();
  } catch (const OutputFailure&) {
  }
}

void Console::writeChar(char c) {
  if (column_ > lineWidth && mode_.screen) {
    buffer_.append("\r\n");
    column_ = 1;
  }
  buffer_.push_back(c);
  ++column_;
}

void Console::writeCharsOnScreen(std::string_view text) {
  for (char c : text) writeChar(c);
}

void Console::writeBlanks(int count) {
  if (mode_.screen) {
    for (int i = 0; i < count; ++i) writeChar(' ');
    return;
  }
  if (count <= 0) return;
  buffer_.append(static_cast<std::size_t>(count), ' ');
  column_ += count;
}

void Console::endLine() {
  buffer_.append("\r\n");
  column_ = 1;
  if (mode_.screen) {
    // A screen gets its output a line at a time, so that a key or signal typed meanwhile takes
    // effect after the line being written, not after a whole block.
    flush();
    mode_.screen->lineSent(column_);
  } else if (buffer_.size() >= mode_.blockSize) {
    flush();
  }
}

void Console::clearScreen() {
  if (!mode_.screen) return;
  buffer_.append(mode_.screen->clearScreen());
  column_ = 1;
}

void Console::erasePromptLine() {
  if (!mode_.screen) return;
  buffer_.append(mode_.screen->erasePromptLine());
  column_ = 1;
}

void Console::flush() {
  if (buffer_.empty()) return;
  // The cursor's line shows what follows the last line end or carriage return.
  const std::string_view buffered = buffer_.view();
  const std::size_t lineStart = buffered.find_last_of("\r\n");
  if (lineStart == std::string_view::npos) {
    lineSoFar_ += buffered;
  } else {
    lineSoFar_.assign(buffered.substr(lineStart + 1));
  }
  try {
    output_.write(buffered);
  } catch (const OutputFailure&) {
    buffer_.clear();  // not to be tried again
    throw;
  }
  buffer_.clear();
}

std::string Console::readReply() {
  flush();
  std::optional<std::string> reply = replies_.readReply(column_, lineSoFar_);
  if (!reply) throw EndOfInput{};
  // A reply the reader shows itself stands on the screen already; the line end that follows it
  // starts the column afresh either way.
  if (!replies_.showsReply() && mode_.echoReplies) writeChars(*reply);
  endLine();
  return *reply;
}

}  // namespace radiata
