// Where replies come from: one line at a time, from a file or pipe, or from a line editor on a
// terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radiata {

// Raised when input ends while a reply is awaited; the program then ends.
class EndOfInput {};

// The most characters a reply keeps.
inline constexpr std::size_t maxReplyLength = 255;

class ReplyReader {
 public:
  virtual ~ReplyReader() = default;

  // Reads the next reply, typed with the cursor at `column` (1 to 81) after `lineSoFar`, the text
  // the cursor's line shows before it (the prompt), without its line end and at most 255
  // characters long. Returns nothing at end of input.
  virtual std::optional<std::string> readReply(int column, std::string_view lineSoFar) = 0;

  // Whether the reply is already on the screen when it is returned (typed into a line editor, or
  // echoed by the terminal itself), so that the console must not write it again.
  virtual bool showsReply() const = 0;
};

}  // namespace radiata
