// Replies read from a file or pipe: one reply per line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/reply_reader.h"

namespace radiata {

// Gathers the bytes of one line, which may arrive in pieces, and makes the reply of it: a carriage
// return just before the line feed is dropped, and the reply keeps the first 255 bytes. Only that
// much of a long line is held.
class LineGatherer {
 public:
  // Takes bytes from the front of `bytes` up to and including the next line feed, and returns how
  // many it took; after a line feed the line is complete.
  std::size_t take(std::string_view bytes);
  bool complete() const { return complete_; }
  // Whether any byte of the line has been taken, its line feed included.
  bool started() const { return length_ > 0 || complete_; }
  // The reply of the bytes taken; the gatherer starts a new line.
  std::string finish();

 private:
  std::string kept_;        // the first bytes of the line, one more than a reply keeps
  std::size_t length_ = 0;  // all bytes of the line so far, without its line feed
  char last_ = '\0';        // the last of them
  bool complete_ = false;
};

// A line feed ends a reply and a carriage return just before it is dropped; a last line without a
// line feed still counts. A reply keeps its first 255 bytes, and the rest of its line is dropped.
// Every byte is data: a NUL, a tab or byte 3 is an ordinary character.
class LineReader : public ReplyReader {
 public:
  // Bytes asked for in one read.
  static constexpr std::size_t defaultBlockSize = 4096;

  // Reads from the file descriptor, in blocks of at most `blockSize` bytes (at least 1).
  explicit LineReader(int fd, std::size_t blockSize = defaultBlockSize)
      : fd_(fd), blockSize_(blockSize > 0 ? blockSize : 1) {}

  std::optional<std::string> readReply(int column, std::string_view lineSoFar) override;
  bool showsReply() const override { return false; }

 private:
  bool fill();  // reads the next block; false at end of input

  int fd_;
  std::size_t blockSize_;
  std::string pending_;  // bytes read but not yet taken, from start_ on
  std::size_t start_ = 0;
  bool ended_ = false;
};

}  // namespace radiata
