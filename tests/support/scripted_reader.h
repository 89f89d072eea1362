// Replies given in advance, for tests: the script reads as a file would, one reply per line.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "line_reader.h"

namespace radiata {

class ScriptedReader : public ReplyReader {
 public:
  explicit ScriptedReader(std::string script) : script_(std::move(script)) {}

  std::optional<std::string> readReply(int, std::string_view) override {
    LineGatherer line;
    position_ += line.take(std::string_view(script_).substr(position_));
    if (!line.started()) return std::nullopt;
    return line.finish();
  }
  bool showsReply() const override { return false; }

 private:
  std::string script_;
  std::size_t position_ = 0;
};

}  // namespace radiata
