#include "terminal/line_editor.h"

#include <algorithm>

#include "console/line_width.h"
#include "console/reply_reader.h"
#include "terminal/character_width.h"
#include "terminal/terminal.h"

namespace radiata {
namespace {

constexpr int afterLastColumn = lineWidth + 1;
// Tab stops are counted in characters from the start of the reply, whatever columns they take.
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
      width_(usedWindowWidth(windowWidth)) {
  layOut();
  screenCursor_ = cursorCell();
  lastRow_ = screenCursor_.row;
}

std::string LineEditor::reply() const {
  std::string text;
  text.reserve(byteCount_);
  for (const std::string& character : characters_) text += character;
  return text;
}

int LineEditor::endColumn() const {
  if (end_ > 0 && end_ % lineWidth == 0) return afterLastColumn;
  return end_ % lineWidth + 1;
}

std::string LineEditor::apply(const Key& key) {
  std::string out;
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
  layOut();
  update(out);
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
  screenCursor_ = {cellAfter(startColumn_ - 1).row, 1};
  lastRow_ = screenCursor_.row;
  paint(drawn_);
  draw(out, drawn_, 0, drawn_.size());
  goTo(out, cursorCell());
  return out;
}

// Stores a character at the cursor: in place of the one under it, or before it in insert mode,
// or at the end. False when the reply would grow beyond its 255 bytes, and for a character that
// takes no column of its own. Such a character (a combining accent, a zero-width joiner) belongs
// to the one before it, but the keys move the cursor and erase by whole characters: stored on its
// own it would be a place for the cursor that the screen cannot show, and joined to the
// character before it one key would change a character that the cursor has left. It is refused
// with the beep, so the user sees at once that it was not taken; the accented letters that
// keyboards type as one character are taken as they are.
bool LineEditor::store(const std::string& character) {
  const int columns = columnsOf(character);
  if (columns == 0) return false;
  const bool replaces = !insert_ && cursor_ < characters_.size();
  const std::size_t replaced = replaces ? characters_[cursor_].size() : 0;
  if (byteCount_ - replaced + character.size() > maxReplyLength) return false;
  byteCount_ = byteCount_ - replaced + character.size();
  if (replaces) {
    characters_[cursor_] = character;
    columns_[cursor_] = columns;
  } else {
    characters_.insert(characters_.begin() + static_cast<std::ptrdiff_t>(cursor_), character);
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(cursor_), columns);
  }
  ++cursor_;
  return true;
}

// Erases the characters [from, to); the ones after them move up.
void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  for (std::size_t i = from; i < to; ++i) byteCount_ -= characters_[i].size();
  characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(from),
                    characters_.begin() + static_cast<std::ptrdiff_t>(to));
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(from),
                 columns_.begin() + static_cast<std::ptrdiff_t>(to));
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

LineEditor::Shown LineEditor::Shown::of(std::string_view text, bool inverse, int columns) {
  Shown shown;
  shown.bytes = {};
  shown.length = static_cast<unsigned char>(std::min(text.size(), shown.bytes.size()));
  std::copy_n(text.begin(), shown.length, shown.bytes.begin());
  shown.inverse = inverse;
  shown.columns = static_cast<signed char>(columns);
  return shown;
}

void LineEditor::layOut() {
  starts_.clear();
  int place = startColumn_ - 1;
  for (const int columns : columns_) {
    // A wide character that would reach past column 80 starts the next line.
    if (place % lineWidth + columns > lineWidth) place = (place / lineWidth + 1) * lineWidth;
    starts_.push_back(place);
    place += columns;
  }
  end_ = place;

  // Each console line starts a window line of its own and runs on across the window's lines; a
  // wide character that would reach past the window's last column starts the next one, as the
  // window draws it. The prompt, narrow characters all, takes the cells of its columns.
  const int rowsOfAFullLine = (lineWidth + width_ - 1) / width_;
  const int first = startColumn_ - 1;
  firstCell_ = first < lineWidth ? first : rowsOfAFullLine * width_;
  cells_.clear();
  int line = first / lineWidth;
  int lineStart = firstCell_ - first % lineWidth;  // the cell of the console line's column 1
  int cell = firstCell_;
  int counted = first;  // the place after the columns counted so far
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    if (starts_[i] / lineWidth != line) {
      // On to the next console line, below the window lines this one took with the blank
      // columns it ends with (column 80, left by a wide character).
      cell += (line + 1) * lineWidth - counted;
      const int taken = (cell - lineStart + width_ - 1) / width_;
      lineStart += taken * width_;
      line = starts_[i] / lineWidth;
      cell = lineStart;
    }
    if ((cell - lineStart) % width_ + columns_[i] > width_) {
      cell = lineStart + ((cell - lineStart) / width_ + 1) * width_;
    }
    cells_.push_back(cell);
    cell += columns_[i];
    counted = starts_[i] + columns_[i];
  }
  endCell_ = cell;
}

void LineEditor::paint(std::vector<Shown>& columns) const {
  columns.assign(static_cast<std::size_t>(endCell_ - firstCell_), Shown{});
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(cells_[i] - firstCell_);
    const std::string& character = characters_[i];
    if (isControlCharacter(character)) {
      const char letter = static_cast<char>(character[0] + '@');
      columns[at] = Shown::of(std::string_view(&letter, 1), true, 1);
    } else if (columns_[i] == 2) {
      columns[at] = Shown::of(character, false, 2);
      columns[at + 1] = Shown::of({}, false, 0);
    } else {
      columns[at] = Shown::of(character, false, 1);
    }
  }
}

LineEditor::Cell LineEditor::cellAfter(int index) const {
  if (index == 0) return {0, 1};
  const Cell before = cellAt(index - 1);
  return {before.row, before.column + 1};
}

// The cursor stands on the first cell of the character it is before; after the last character it
// stands right after that character's last cell, on its line: after the window's last column, or
// after column 80, when the reply ends there. Before any character it stands where the prompt
// left it.
LineEditor::Cell LineEditor::cursorCell() const {
  if (cursor_ < cells_.size()) return cellAt(cells_[cursor_]);
  if (cells_.empty()) return cellAfter(startColumn_ - 1);
  return cellAfter(endCell_);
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

void LineEditor::draw(std::string& out, const std::vector<Shown>& picture, std::size_t from,
                      std::size_t to) {
  static const Shown blank;
  for (std::size_t i = from; i < to; ++i) {
    const Shown& shown = i < picture.size() ? picture[i] : blank;
    if (shown.columns == 0) continue;  // drawn with its left half
    goTo(out, cellAt(firstCell_ + static_cast<int>(i)));
    if (shown.inverse) {
      out += control::inverse(shown.text());
    } else {
      out += shown.text();
    }
    screenCursor_.column += shown.columns;
  }
}

// Everything from the first column that changed to the last one is written again, in order, the
// unchanged columns between them too. A terminal blanks the other half of a wide character when
// one of its halves is written over; a wide character that a key changes in part lies wholly in
// the run, so writing the run from left to right leaves every column as it should be.
void LineEditor::update(std::string& out) {
  std::vector<Shown>& now = painted_;
  paint(now);
  // Beyond the reply the screen should be blank; beyond what has been drawn it may show anything,
  // so a blank of the reply's own is written there all the same.
  static const Shown blank, unknown = Shown::of({}, false, -1);
  const auto at = [](const std::vector<Shown>& columns, std::size_t i,
                     const Shown& beyond) -> const Shown& {
    return i < columns.size() ? columns[i] : beyond;
  };
  const auto same = [&](std::size_t i) { return at(now, i, blank) == at(drawn_, i, unknown); };
  const std::size_t width = std::max(now.size(), drawn_.size());
  std::size_t from = 0;
  while (from < width && same(from)) ++from;
  if (from == width) return;
  std::size_t to = width;
  while (same(to - 1)) --to;
  // A wide character is written whole, from its left half.
  while (from > 0 && (at(now, from, blank).columns == 0 || at(drawn_, from, blank).columns == 0)) {
    --from;
  }
  draw(out, now, from, to);
  drawn_.swap(now);
}

}  // namespace radiata
