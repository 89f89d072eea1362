// A console writing into memory, for tests of what the print operations write.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "tests/support/string_sink.h"

namespace radiata {

class NoReplies : public ReplyReader {
 public:
  std::optional<std::string> readReply(int, std::string_view) override { return std::nullopt; }
  bool showsReply() const override { return false; }
};

struct TestConsole {
  explicit TestConsole(ConsoleMode mode = {}) : console(replies, sink, mode) {}

  // Everything written so far.
  std::string text() {
    console.flush();
    return sink.text();
  }

  // Writes `count` characters "x", leaving the cursor at column count + 1 (on a file).
  void fillTo(int column) {
    console.writeChars(std::string(static_cast<std::size_t>(column - 1), 'x'));
  }

  NoReplies replies;
  StringSink sink;
  Console console;
};

}  // namespace radiata
