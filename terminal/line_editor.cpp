#include "line_editor.h"

#include <algorithm>

#include "line_width.h"
#include "reply_reader.h"
#include "terminal.h"

namespace radiata {
namespace {

constexpr int afterLastColumn = lineWidth + 1;
constexpr std::size_t tabWidth = 8;

// Letters and digits form words; a character of several bytes counts as a letter.
bool isWordCharacter(const std::string& character) {
  const unsigned char c = static_cast<unsigned char>(character[0]);
  return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isControlCharacter(const std::string& character) {
  return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20;
}

}  // namespace

int usedWindowWidth(int windowWidth) {
  return windowWidth > 0 && windowWidth < lineWidth ? windowWidth : lineWidth;
}

LineEditor::LineEditor(int startColumn, int windowWidth)
    : startColumn_(std::clamp(startColumn, 1, afterLastColumn)),
      width_(usedWindowWidth(windowWidth)),
      linesPerRow_((lineWidth + width_ - 1) / width_),
      screenCursor_(startCell()),
      lastRow_(screenCursor_.row) {}

std::string LineEditor::reply() const {
  std::string text;
  text.reserve(byteCount_);
  for (const std::string& character : characters_) text += character;
  return text;
}

int LineEditor::endColumn() const {
  if (characters_.empty()) return startColumn_;
  const int last = startColumn_ - 2 + static_cast<int>(characters_.size());
  return last % lineWidth + 2;
}

std::string LineEditor::apply(const Key& key) {
  std::string out;
  changedFrom_ = characters_.size() + 1;
  changedTo_ = 0;
  const std::size_t length = characters_.size();
  switch (key.kind) {
    case KeyKind::character:
      if (!store(key.text)) out += control::bell;
      break;
    case KeyKind::enter:
      insert_ = false;
      finished_ = true;
      cursor_ = length;
      break;
    case KeyKind::interrupt:
      interrupted_ = true;
      cursor_ = length;
      break;
    case KeyKind::backspace:
      if (cursor_ > 0) {
        erase(cursor_ - 1, cursor_);
        --cursor_;
      } else if (length > 0) {
        erase(0, 1);
      }
      break;
    case KeyKind::del:
      if (cursor_ < length) erase(cursor_, cursor_ + 1);
      break;
    case KeyKind::left:
      insert_ = false;
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::right:
      insert_ = false;
      if (cursor_ < length) {
        ++cursor_;
      } else if (!store(" ")) {
        out += control::bell;
      }
      break;
    case KeyKind::home:
      insert_ = false;
      cursor_ = 0;
      break;
    case KeyKind::end:
      insert_ = false;
      cursor_ = length;
      break;
    case KeyKind::ctrlLeft:
      insert_ = false;
      cursor_ = previousWordStart();
      break;
    case KeyKind::ctrlRight:
      insert_ = false;
      cursor_ = nextWordStart();
      break;
    case KeyKind::ctrlEnd:
      insert_ = false;
      erase(cursor_, length);
      break;
    case KeyKind::escape:
      insert_ = false;
      erase(0, length);
      cursor_ = 0;
      break;
    case KeyKind::insert:
      insert_ = !insert_;
      break;
    case KeyKind::tab: {
      const std::size_t target = (cursor_ / tabWidth + 1) * tabWidth;
      while (cursor_ < target) {
        if (!store(" ")) {
          out += control::bell;
          break;
        }
      }
      break;
    }
    case KeyKind::ctrlT:        // a terminal has no key legend line to show or hide
    case KeyKind::functionKey:  // ignored
      break;
    case KeyKind::up:
    case KeyKind::down:
    case KeyKind::refused:
      out += control::bell;
      break;
  }
  if (changedFrom_ < changedTo_) show(out, changedFrom_, changedTo_);
  goTo(out, cursorCell());
  return out;
}

std::string LineEditor::moveToEnd() {
  std::string out;
  cursor_ = characters_.size();
  goTo(out, cursorCell());
  return out;
}

std::string LineEditor::redraw() {
  std::string out(control::carriageReturn);
  screenCursor_ = {startCell().row, 1};
  lastRow_ = screenCursor_.row;
  show(out, 0, characters_.size());
  goTo(out, cursorCell());
  return out;
}

// Stores a character at the cursor: in place of the one under it, or before it in insert mode,
// or at the end. False when the reply would grow beyond its 255 bytes.
bool LineEditor::store(const std::string& character) {
  const bool replaces = !insert_ && cursor_ < characters_.size();
  const std::size_t replaced = replaces ? characters_[cursor_].size() : 0;
  if (byteCount_ - replaced + character.size() > maxReplyLength) return false;
  byteCount_ = byteCount_ - replaced + character.size();
  if (replaces) {
    characters_[cursor_] = character;
    markChanged(cursor_, cursor_ + 1);
  } else {
    characters_.insert(characters_.begin() + static_cast<std::ptrdiff_t>(cursor_), character);
    markChanged(cursor_, characters_.size());
  }
  ++cursor_;
  return true;
}

// Erases the characters [from, to); the ones after them move up, and the columns they leave at
// the end are blanked.
void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  const std::size_t oldLength = characters_.size();
  for (std::size_t i = from; i < to; ++i) byteCount_ -= characters_[i].size();
  characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(from),
                    characters_.begin() + static_cast<std::ptrdiff_t>(to));
  markChanged(from, oldLength);
}

void LineEditor::markChanged(std::size_t from, std::size_t to) {
  changedFrom_ = std::min(changedFrom_, from);
  changedTo_ = std::max(changedTo_, to);
}

std::size_t LineEditor::previousWordStart() const {
  std::size_t i = cursor_;
  while (i > 0 && !isWordCharacter(characters_[i - 1])) --i;
  while (i > 0 && isWordCharacter(characters_[i - 1])) --i;
  return i;
}

std::size_t LineEditor::nextWordStart() const {
  std::size_t i = cursor_;
  while (i < characters_.size() && isWordCharacter(characters_[i])) ++i;
  while (i < characters_.size() && !isWordCharacter(characters_[i])) ++i;
  return i;
}

LineEditor::Cell LineEditor::cellAt(int offset) const {
  const int column = offset % lineWidth;
  return {offset / lineWidth * linesPerRow_ + column / width_, column % width_ + 1};
}

LineEditor::Cell LineEditor::cellOf(std::size_t index) const {
  return cellAt(startColumn_ - 1 + static_cast<int>(index));
}

// Right after the character before the place, on that character's line: after the window's last
// column, or after column 80, the cursor stays there until the next character goes on.
LineEditor::Cell LineEditor::startCell() const {
  if (startColumn_ == 1) return {0, 1};
  const Cell last = cellAt(startColumn_ - 2);
  return {last.row, last.column + 1};
}

// The cursor stands on the character it is before; after the last character it stands in the
// next column, which is the place after the window's last column, or after column 80, when the
// reply ends there.
LineEditor::Cell LineEditor::cursorCell() const {
  const int offset = startColumn_ - 1 + static_cast<int>(cursor_);
  if (cursor_ == characters_.size() && offset > 0) {
    const Cell last = cellAt(offset - 1);
    return {last.row, last.column + 1};
  }
  return cellOf(cursor_);
}

void LineEditor::goTo(std::string& out, Cell to) {
  const auto moveToRow = [&](int row) {
    if (row < screenCursor_.row) out += control::cursorUp(screenCursor_.row - row);
    if (row > screenCursor_.row) out += control::cursorDown(row - screenCursor_.row);
    screenCursor_.row = row;
  };
  if (to.row > lastRow_) {
    // A line below the reply is reached by line ends, which scroll the screen at its last line.
    moveToRow(lastRow_);
    while (screenCursor_.row < to.row) {
      out += control::lineEnd;
      screenCursor_ = {screenCursor_.row + 1, 1};
    }
    lastRow_ = to.row;
  } else if (to.row == screenCursor_.row + 1 && to.column == 1 &&
             screenCursor_.column == width_ + 1) {
    out += control::lineEnd;  // on from the last column to the next line, as the console wraps
    screenCursor_ = {to.row, 1};
  } else {
    moveToRow(to.row);
  }
  if (screenCursor_.column == to.column) return;
  out += control::carriageReturn;
  if (to.column > 1) out += control::cursorForward(to.column - 1);
  screenCursor_.column = to.column;
}

// Writes the characters [from, to) in their places, blanks where the reply no longer reaches.
void LineEditor::show(std::string& out, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    goTo(out, cellOf(i));
    if (i >= characters_.size()) {
      out += ' ';
    } else if (isControlCharacter(characters_[i])) {
      out += control::inverse(std::string(1, static_cast<char>(characters_[i][0] + '@')));
    } else {
      out += characters_[i];
    }
    ++screenCursor_.column;
  }
}

}  // namespace radiata
