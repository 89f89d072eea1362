// Replies read from a file or pipe: one reply per line.
#pragma once

#include <optional>
#include <string>

#include "console/reply_reader.h"

namespace radiata {

// A line feed ends a reply and a carriage return just before it is dropped; a last line without a
// line feed still counts. A reply keeps its first 255 bytes, and the rest of its line is dropped.
// Every byte is data: a NUL, a tab or byte 3 is an ordinary character.
class LineReader : public ReplyReader {
 public:
  // Reads from the file descriptor, in blocks. `showsReply` says whether the terminal echoes
  // what is typed (standard input a terminal in its own line mode).
  explicit LineReader(int fd, bool showsReply = false) : fd_(fd), showsReply_(showsReply) {}

  std::optional<std::string> readReply(int column) override;
  bool showsReply() const override { return showsReply_; }

 private:
  bool fill();  // reads the next block; false at end of input

  int fd_;
  bool showsReply_;
  std::string pending_;  // bytes read but not yet taken
  std::size_t start_ = 0;
  bool ended_ = false;
};

// Replies given in advance, for tests: each string is one line as it would stand in a file.
class ScriptedReader : public ReplyReader {
 public:
  explicit ScriptedReader(std::string script) : script_(std::move(script)) {}
  std::optional<std::string> readReply(int column) override;
  bool showsReply() const override { return false; }

 private:
  std::string script_;
  std::size_t position_ = 0;
};

}  // namespace radiata
