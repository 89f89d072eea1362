// Replies read line by line from a pipe, and from a script in memory, which reads the same way.
#include "console/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scripted_reader.h"

namespace radiata {
namespace {

// Reads until the reader has no more replies, then asks once more, since the end of input must be
// reported again on a later call.
std::vector<std::string> allReplies(ReplyReader& reader) {
  std::vector<std::string> replies;
  while (std::optional<std::string> reply = reader.readReply(1, "")) replies.push_back(*reply);
  EXPECT_EQ(reader.readReply(1, ""), std::nullopt) << "input stays ended";
  return replies;
}

// Reads `input` through a pipe that a writer fills a few bytes at a time, so that lines and line
// ends arrive split across reads.
std::vector<std::string> repliesThroughPipe(const std::string& input) {
  int ends[2];
  if (::pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  // The writer has its own thread because the 100000-letter case is more than a pipe usually
  // holds: written before the reading starts, it would block for good.
  std::thread writer([&input, fd = ends[1]] {
    for (std::size_t at = 0; at < input.size();) {
      // While each write is taken whole, the pieces are 1, 2 and 4 bytes long, over and over: `at`
      // goes 0, 1, 3, 7, 8, 10, 14.
      const std::size_t piece = std::min<std::size_t>(at % 7 + 1, input.size() - at);
      const ssize_t written = ::write(fd, input.data() + at, piece);
      // A failed write still goes on to the close below, without which the reader would never see
      // the end of its input.
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    ::close(fd);
  });
  LineReader reader(ends[0]);
  std::vector<std::string> replies = allReplies(reader);
  // Joined before the read end is closed, as a write to a pipe without a reader raises SIGPIPE.
  writer.join();
  ::close(ends[0]);
  return replies;
}

struct Case {
  const char* what;
  // A std::string, as one case holds a zero byte that would end a C string.
  std::string input;
  std::vector<std::string> replies;
};

// A reply keeps the first 255 bytes of its line and the rest up to the line feed is dropped. A
// carriage return is taken off only right before the line feed: in 254 letters, "\r" and "b", it
// is byte 255 and followed by the cut "b", so it stays.
std::vector<Case> cases() {
  const std::string a255(255, 'a');
  return {
      {"line feeds", "25,0,12\n800\n", {"25,0,12", "800"}},
      {"carriage return before a line feed", "25,0,12\r\n800\r\n", {"25,0,12", "800"}},
      {"carriage return elsewhere", "a\rb\n\r\r\n", {"a\rb", "\r"}},
      {"last line without line feed", "a\nb", {"a", "b"}},
      {"empty lines", "\n\n", {"", ""}},
      {"a line of only CR LF is an empty reply", "\r\n25\r\n", {"", "25"}},
      {"empty input", "", {}},
      {"every byte is data",
       std::string("x\0y\t\x03\xff\n", 7),
       {std::string("x\0y\t\x03\xff", 6)}},
      {"long line", std::string(300, 'a') + "\nnext\n", {a255, "next"}},
      {"full line before CR LF", a255 + "\r\n", {a255}},
      {"one byte too many before CR LF", a255 + "b\r\n", {a255}},
      {"carriage return kept at the end of a cut line",
       std::string(254, 'a') + "\rb\n",
       {std::string(254, 'a') + "\r"}},
      {"very long line", std::string(100000, 'a') + "\r\nnext", {a255, "next"}},
  };
}

TEST(LineReader, RepliesFromAPipe) {
  for (const Case& c : cases()) EXPECT_EQ(repliesThroughPipe(c.input), c.replies) << c.what;
}

// Held to the same table as the pipe, so that tests fed from a script see the replies a real input
// would give.
TEST(ScriptedReader, RepliesFromAScript) {
  for (const Case& c : cases()) {
    ScriptedReader reader(c.input);
    EXPECT_EQ(allReplies(reader), c.replies) << c.what;
  }
}

}  // namespace
}  // namespace radiata
