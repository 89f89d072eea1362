#include "tests/fuzz/input_layer_invariants.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "console/line_reader.h"
#include "console/reply_reader.h"
#include "terminal/key_decoder.h"
#include "terminal/line_editor.h"
#include "tests/support/fake_screen.h"
#include "tests/support/reply_on_screen.h"

namespace radiata::fuzz {
namespace {

using Lines = std::vector<std::string>;

constexpr std::size_t largestData = 32 * 1024;  // fits in a pipe, written before it is read
// A reply of 255 bytes needs at most 5 lines of 80 columns, and at most 22 of a screen of 33.
constexpr int wideScreenHeight = 8;
constexpr int narrowScreenHeight = 24;
// The prompt is the first columns of this line.
constexpr std::string_view promptLine =
    "Next age, Thin, Header or Stop ...? Site index, age, top height? (sph) sq m / ha ";

struct Piece {
  std::size_t size;
  bool pause;  // the wait after a lone ESC at its end runs out before the next piece
};

struct Plan {
  int screenWidth = 80;
  int screenHeight = wideScreenHeight;
  std::size_t promptLength = 0;
  std::size_t blockSize = 1;
  std::vector<Piece> pieces;
  std::string_view data;
};

Plan planOf(std::string_view input) {
  const auto byteAt = [&](std::size_t i) -> unsigned {
    return i < input.size() ? static_cast<unsigned char>(input[i]) : 0u;
  };
  Plan plan;
  // A screen of 80 columns, a wider one, or narrower ones on which each console line takes two or
  // three of the screen's lines.
  constexpr int widths[] = {80, 100, 50, 33};
  plan.screenWidth = widths[byteAt(0) & 3];
  plan.screenHeight = plan.screenWidth < 80 ? narrowScreenHeight : wideScreenHeight;
  plan.promptLength = byteAt(1) % 81;
  plan.blockSize = byteAt(2) % 64 + 1;
  const std::size_t count = byteAt(3) % 8 + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned b = byteAt(4 + i);
    plan.pieces.push_back({(b & 0x1f) + 1, (b & 0x80) != 0});
  }
  const std::size_t header = std::min(input.size(), 4 + count);
  plan.data = input.substr(header, largestData);
  return plan;
}

// The plan's pieces of the data, in order.
std::vector<std::string_view> piecesOf(const Plan& plan) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0, i = 0; at < plan.data.size(); ++i) {
    const std::size_t size =
        std::min(plan.pieces[i % plan.pieces.size()].size, plan.data.size() - at);
    pieces.push_back(plan.data.substr(at, size));
    at += size;
  }
  return pieces;
}

std::string shown(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f) {
      text += c;
    } else {
      const char* digits = "0123456789abcdef";
      text += std::string("\\x") + digits[b >> 4] + digits[b & 15];
    }
  }
  return text;
}

std::optional<std::string> differentLines(const std::string& how, const Lines& got,
                                          const Lines& expected) {
  if (got == expected) return std::nullopt;
  std::string text = how + " gives " + std::to_string(got.size()) + " lines, not " +
                     std::to_string(expected.size());
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i) {
    if (got[i] != expected[i]) {
      return text + "; line " + std::to_string(i + 1) + " is [" + shown(got[i]) + "], not [" +
             shown(expected[i]) + "]";
    }
  }
  return text;
}

// The lines of the bytes, by the rules of a reply read from a file.
Lines linesOf(std::string_view data) {
  Lines lines;
  for (std::size_t start = 0; start < data.size();) {
    const std::size_t feed = data.find('\n', start);
    const bool complete = feed != std::string_view::npos;
    std::string line(data.substr(start, (complete ? feed : data.size()) - start));
    if (complete && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxReplyLength) line.resize(maxReplyLength);
    lines.push_back(std::move(line));
    start = complete ? feed + 1 : data.size();
  }
  return lines;
}

// The lines that the file reader gives, reading the bytes from a pipe in blocks.
Lines linesReadFromAPipe(std::string_view data, std::size_t blockSize) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
  for (std::size_t at = 0; at < data.size();) {
    const ssize_t written = ::write(ends[1], data.data() + at, data.size() - at);
    if (written <= 0) throw std::runtime_error("cannot write to the pipe");
    at += static_cast<std::size_t>(written);
  }
  ::close(ends[1]);
  Lines lines;
  LineReader reader(ends[0], blockSize);
  while (std::optional<std::string> line = reader.readReply(1, "")) lines.push_back(*line);
  ::close(ends[0]);
  return lines;
}

// The lines that the line gatherer gives, fed the pieces.
std::optional<std::string> gatherLines(const std::vector<std::string_view>& pieces, Lines& lines) {
  LineGatherer line;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const std::size_t taken = line.take(piece);
      if (taken == 0 || taken > piece.size()) return "the line gatherer took no bytes or too many";
      piece.remove_prefix(taken);
      if (line.complete()) lines.push_back(line.finish());
    }
  }
  if (line.started()) lines.push_back(line.finish());
  return std::nullopt;
}

std::optional<std::string> brokenLineRule(const Plan& plan,
                                          const std::vector<std::string_view>& pieces) {
  const Lines expected = linesOf(plan.data);
  if (auto broken = differentLines("the file reader in blocks of " + std::to_string(plan.blockSize),
                                   linesReadFromAPipe(plan.data, plan.blockSize), expected)) {
    return broken;
  }
  if (auto broken = differentLines("the file reader in one block",
                                   linesReadFromAPipe(plan.data, plan.data.size() + 1), expected)) {
    return broken;
  }
  Lines gathered;
  if (auto broken = gatherLines(pieces, gathered)) return broken;
  return differentLines("the line gatherer fed in pieces", gathered, expected);
}

std::string describe(const Key& key) {
  static const char* const names[] = {
      "character", "Enter",     "Backspace",    "Del",      "Left", "Right",  "Home",
      "End",       "Ctrl+Left", "Ctrl+Right",   "Ctrl+End", "Esc",  "Ins",    "Tab",
      "Ctrl+T",    "Ctrl+C",    "function key", "Up",       "Down", "refused"};
  static_assert(std::size(names) == static_cast<std::size_t>(KeyKind::refused) + 1);
  std::string text = names[static_cast<int>(key.kind)];
  if (key.kind == KeyKind::character) text += " [" + shown(key.text) + "]";
  return text;
}

void takeKeys(KeyDecoder& decoder, std::vector<Key>& keys) {
  while (std::optional<Key> key = decoder.nextKey()) keys.push_back(std::move(*key));
}

// The keys of the bytes fed in the pieces; where a piece ends with a lone ESC, the place in the
// data and whether the wait ran out there.
struct Decoding {
  std::vector<Key> keys;
  std::vector<std::pair<std::size_t, bool>> waits;
};

Decoding decodeInPieces(const Plan& plan, const std::vector<std::string_view>& pieces) {
  Decoding decoding;
  KeyDecoder decoder;
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    decoder.feed(pieces[i]);
    at += pieces[i].size();
    if (decoder.awaitsEscape() && at < plan.data.size()) {
      const bool pause = plan.pieces[i % plan.pieces.size()].pause;
      decoding.waits.push_back({at, pause});
      if (pause) decoder.timeOut();
    }
    takeKeys(decoder, decoding.keys);
  }
  // At the end of the bytes nothing more comes: the wait runs out.
  if (decoder.awaitsEscape()) decoder.timeOut();
  takeKeys(decoder, decoding.keys);
  return decoding;
}

// The keys the decoder should give fed in pieces are those it gives fed the bytes whole, but with
// the wait run out where the bytes are cut after a lone ESC and no sequence goes on after it: the
// wait ran out there, or the next read starts with a byte other than "[" and "O". Such an ESC is
// the Esc key, and the next byte starts a key of its own.
std::optional<std::string> brokenKeyRule(const Plan& plan, const Decoding& inPieces) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  std::size_t at = 0;
  for (const auto& [place, pause] : inPieces.waits) {
    const char next = plan.data[place];
    if (!pause && (next == '[' || next == 'O')) continue;
    decoder.feed(plan.data.substr(at, place - at));
    at = place;
    if (!decoder.awaitsEscape()) {
      return "fed whole up to byte " + std::to_string(place) +
             ", the key decoder does not wait for more after an ESC, but fed in pieces it does";
    }
    decoder.timeOut();
    takeKeys(decoder, keys);
  }
  decoder.feed(plan.data.substr(at));
  if (decoder.awaitsEscape()) decoder.timeOut();
  takeKeys(decoder, keys);
  if (keys == inPieces.keys) return std::nullopt;
  for (std::size_t i = 0;; ++i) {
    if (i == keys.size() || i == inPieces.keys.size()) {
      return "fed in pieces the key decoder gives " + std::to_string(inPieces.keys.size()) +
             " keys, not " + std::to_string(keys.size());
    }
    if (!(keys[i] == inPieces.keys[i])) {
      return "fed in pieces the key decoder gives " + describe(inPieces.keys[i]) + " as key " +
             std::to_string(i + 1) + ", not " + describe(keys[i]);
    }
  }
}

// Whether the key can beep: 0 never, 1 always, 2 when it is refused.
int beepsOf(KeyKind kind) {
  switch (kind) {
    case KeyKind::character:
    case KeyKind::right:
    case KeyKind::tab:
      return 2;
    case KeyKind::up:
    case KeyKind::down:
    case KeyKind::refused:
      return 1;
    default:
      return 0;
  }
}

// Replies typed with the keys, one after another, each at a prompt on a line of its own.
class Typing {
 public:
  explicit Typing(const Plan& plan)
      : screen_(plan.screenWidth, plan.screenHeight),
        prompt_(promptLine.substr(0, plan.promptLength)),
        editor_(static_cast<int>(plan.promptLength) + 1, plan.screenWidth),
        promptRow_(plan.screenHeight) {
    screen_.placeCursor(plan.screenHeight, 1);
    screen_.write(prompt_);
  }

  std::optional<std::string> type(const Key& key) {
    const int beepsBefore = screen_.beeps();
    screen_.write(editor_.apply(key));
    const int beeps = screen_.beeps() - beepsBefore;
    const int rule = beepsOf(key.kind);
    if ((rule == 0 && beeps != 0) || (rule == 1 && beeps != 1) || beeps > 1) {
      return describe(key) + " beeps " + std::to_string(beeps) + " times";
    }
    if (auto misshown = check(false)) return "after " + describe(key) + ": " + *misshown;
    if (editor_.finished() || editor_.interrupted()) {
      if (auto misshown = check(true)) return "at the end of the reply: " + *misshown;
      nextPrompt();
    } else if (key.kind == KeyKind::ctrlT) {
      // Stopped: the cursor goes after the reply and on to a line of its own; continued: the
      // prompt and the reply are drawn afresh there.
      screen_.write(editor_.moveToEnd());
      screen_.write("\r\n");
      promptRow_ = screen_.row() + screen_.scrolls();
      screen_.resetLowestRow();
      screen_.write("\r" + std::string(prompt_) + editor_.redraw());
      if (auto misshown = check(true)) return "drawn afresh: " + *misshown;
    }
    return std::nullopt;
  }

  std::optional<std::string> end() {
    screen_.write(editor_.moveToEnd());
    if (auto misshown = check(true)) return "with the cursor moved to the end: " + *misshown;
    return std::nullopt;
  }

 private:
  // Compares the screen with the reply, from the prompt's line on: the lines the reply and the
  // cursor have reached after a key, the whole screen when `whole`.
  std::optional<std::string> check(bool whole) {
    const std::string reply = editor_.reply();
    if (reply.size() > maxReplyLength) return "a reply of more than 255 bytes";
    // Nothing is written below the lowest line the cursor has reached since the prompt.
    const int lastRow = whole ? screen_.height() : screen_.lowestRow();
    return testing::replyMisshown(screen_, {promptRow_, prompt_, lastRow}, reply, editor_.cursor());
  }

  void nextPrompt() {
    screen_.write("\r\n");
    promptRow_ = screen_.row() + screen_.scrolls();
    screen_.write(prompt_);
    editor_ = LineEditor(static_cast<int>(prompt_.size()) + 1, screen_.width());
    screen_.resetLowestRow();
  }

  testing::FakeScreen screen_;
  std::string_view prompt_;
  LineEditor editor_;
  int promptRow_;
};

std::optional<std::string> brokenEditorRule(const Plan& plan, const std::vector<Key>& keys) {
  try {
    Typing typing(plan);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (auto broken = typing.type(keys[i]))
        return "key " + std::to_string(i + 1) + ", " + *broken;
    }
    return typing.end();
  } catch (const std::runtime_error& error) {
    return std::string("the line editor sent the screen what it cannot show: ") + error.what();
  }
}

}  // namespace

std::optional<std::string> brokenInputLayerRule(std::string_view input) {
  const Plan plan = planOf(input);
  const std::vector<std::string_view> pieces = piecesOf(plan);
  if (auto broken = brokenLineRule(plan, pieces)) return broken;
  const Decoding decoding = decodeInPieces(plan, pieces);
  if (auto broken = brokenKeyRule(plan, decoding)) return broken;
  return brokenEditorRule(plan, decoding.keys);
}

}  // namespace radiata::fuzz
