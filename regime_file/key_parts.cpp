#include "regime_file/key_parts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "yield_table/input_error.h"

namespace radiata {

namespace {

// Where the reading stands in a regime file's text, and the dotted key it is within.
class KeyScan {
 public:
  KeyScan(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

  void run() {
    while (at_ < text_.size()) step();
  }

 private:
  bool atKeyPlace() const { return header_ || expectingKey_; }

  // One token: a line end, a comment, a string, a dot, a blank, a bracket or brace, or a word.
  void step() {
    const char c = text_[at_];
    if (c == '\n') {
      ++at_;
      ++line_;
      lineStart_ = true;
      endKey();
      header_ = false;
      // A value ends with its line unless an array holds it open.
      if (containers_.empty()) expectingKey_ = true;
      return;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at_;  // blanks may stand around a key's dots
      return;
    }
    const bool startsLine = lineStart_;
    lineStart_ = false;
    if (c == '#') {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      return;
    }
    if (c == '"' || c == '\'') {
      skipString(c);
      part();
      return;
    }
    if (c == '.') {
      ++at_;
      afterDot_ = parts_ > 0;
      return;
    }
    if (isWordCharacter(c)) {
      while (at_ < text_.size() && isWordCharacter(text_[at_])) ++at_;
      part();
      return;
    }
    ++at_;
    endKey();
    punctuation(c, startsLine);
  }

  static bool isWordCharacter(char c) {
    return std::string_view(" \t\r\n#\"'.=,[]{}").find(c) == std::string_view::npos;
  }

  // What a bracket, brace, `=` or `,` says of the place: a key's, a table header's or a value's.
  void punctuation(char c, bool startsLine) {
    switch (c) {
      case '=':
        expectingKey_ = false;
        break;
      case '[':
        if (startsLine && containers_.empty() && expectingKey_) {
          header_ = true;
          if (at_ < text_.size() && text_[at_] == '[') ++at_;  // an array of tables
        } else if (!header_) {
          containers_.push_back('[');
          expectingKey_ = false;
        }
        break;
      case '{':
        containers_.push_back('{');
        expectingKey_ = true;
        break;
      case ',':
        expectingKey_ = !containers_.empty() && containers_.back() == '{';
        break;
      case ']':
      case '}':
        if (header_) {
          header_ = false;
          expectingKey_ = false;  // what follows a header on its line is not a key
        } else if (!containers_.empty()) {
          containers_.pop_back();
          expectingKey_ = false;
        }
        break;
      default:
        break;
    }
  }

  // Moves past the string that opens at the reading place: basic or literal, on one line or on
  // many. One left open ends at its line end (or the text's end, on many); the parser reports it.
  void skipString(char quote) {
    const bool escapes = quote == '"';
    const std::string triple(3, quote);
    if (text_.substr(at_, 3) == triple) {
      at_ += 3;
      while (at_ < text_.size() && text_.substr(at_, 3) != triple) {
        if (text_[at_] == '\n') ++line_;
        at_ += escapes && text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n'
                   ? 2
                   : 1;
      }
      at_ = std::min(at_ + 3, text_.size());
      // A closing run may hold one or two quotes of the string before its three.
      for (int extra = 0; extra < 2 && at_ < text_.size() && text_[at_] == quote; ++extra) ++at_;
      return;
    }
    ++at_;
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      at_ +=
          escapes && text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n' ? 2 : 1;
    }
    if (at_ < text_.size() && text_[at_] == quote) ++at_;
  }

  // A part of a key: the next of its dotted key, or the first of a new one.
  void part() {
    if (!atKeyPlace()) return;
    if (afterDot_) {
      ++parts_;
    } else {
      parts_ = 1;
      keyLine_ = line_;
      keyIsHeader_ = header_;
    }
    afterDot_ = false;
    if (parts_ > maxKeyParts && !countingRest_) tooManyParts();
  }

  void endKey() {
    parts_ = 0;
    afterDot_ = false;
  }

  [[noreturn]] void tooManyParts() {
    // The rest of the key is counted too, for the message: up to where a token ends it.
    countingRest_ = true;
    while (at_ < text_.size()) {
      const std::size_t before = parts_;
      step();
      if (parts_ < before) {
        parts_ = before;
        break;
      }
    }
    throw InputError(std::string(fileName_) + ":" + std::to_string(keyLine_) + ": " +
                     (keyIsHeader_ ? "a table header of " : "a key of ") + std::to_string(parts_) +
                     " parts: at most " + std::to_string(maxKeyParts) + " are read");
  }

  std::string_view text_;
  std::string_view fileName_;
  std::size_t at_ = 0;
  long long line_ = 1;
  bool lineStart_ = true;
  bool header_ = false;           // within the brackets of a table header
  bool expectingKey_ = true;      // where a key may stand: a line's start, an inline table's entry
  std::vector<char> containers_;  // the arrays and inline tables open around the reading place
  std::size_t parts_ = 0;         // the parts of the key being read so far
  bool afterDot_ = false;         // a dot follows the last part
  long long keyLine_ = 0;
  bool keyIsHeader_ = false;
  bool countingRest_ = false;  // the key is too long already, and is being counted to its end
};

}  // namespace

void checkKeyParts(std::string_view text, std::string_view fileName) {
  KeyScan(text, fileName).run();
}

}  // namespace radiata
