// Replies given in advance, for tests: the script reads as a file would, one reply per line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "console/line_reader.h"

namespace radiata {

class ScriptedReader : public ReplyReader {
 public:
  explicit ScriptedReader(std::string script) : script_(std::move(script)) {}

  std::optional<std::string> readReply(int, std::string_view) override {
    LineGatherer line;
    position_ += line.take(std::string_view(script_).substr(position_));
    if (!line.started()) return std::nullopt;
    ++repliesRead_;
    return line.finish();
  }
  bool showsReply() const override { return false; }

  // How many replies have been read, and how many bytes of the script are still unread.
  std::size_t repliesRead() const { return repliesRead_; }
  std::size_t bytesLeft() const { return script_.size() - position_; }

 private:
  std::string script_;
  std::size_t position_ = 0;
  std::size_t repliesRead_ = 0;
};

}  // namespace radiata
