/*
 * Turns output bytes into a grid of cells and a cursor, kept 0-based here and read back 1-based.
 * Bytes are taken one at a time: plain characters go straight into cells, control bytes act at
 * once, and escape sequences and multi-byte characters gather in pending_ until complete.
 * Character placement and cursor movement share the row, the column and wrapPending_, so code that
 * moves the cursor also settles whether a wrap is still due. Control bytes with no handling here
 * throw std::runtime_error.
 */
#include "tests/support/fake_screen.h"

#include <algorithm>
#include <stdexcept>

#include "tests/support/character_widths.h"

namespace radiata::testing {

FakeScreen::FakeScreen(int width, int height)
    : width_(width), height_(height), cells_(height, std::vector<Cell>(width)) {}

void FakeScreen::placeCursor(int row, int column) {
  row_ = row - 1;
  lowestRow_ = row_;
  column_ = column - 1;
  wrapPending_ = false;
}

void FakeScreen::write(std::string_view bytes) {
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    // pending_ outlives the call, so a sequence or character split between two writes is still put
    // together.
    if (!pending_.empty()) {
      pending_.push_back(c);
      if (pending_[0] == '\x1b') {
        if (pending_.size() == 2) {
          if (c != '[') throw std::runtime_error("unexpected escape sequence");
        } else if (b >= 0x40 && b <= 0x7e) {
          // Leaves out ESC, '[' and the final byte: of the five bytes ESC [ 1 2 A, the two
          // characters 12 are passed on.
          control(c, std::string_view(pending_).substr(2, pending_.size() - 3));
          pending_.clear();
        }
      } else {
        const unsigned char lead = static_cast<unsigned char>(pending_[0]);
        const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        if (pending_.size() == length) {
          put(pending_);
          pending_.clear();
        }
      }
      continue;
    }
    switch (c) {
      case '\x1b':
        pending_.assign(1, c);
        break;
      case '\r':
        column_ = 0;
        wrapPending_ = false;
        break;
      case '\n':
        lineFeed();
        wrapPending_ = false;
        break;
      case '\a':
        ++beeps_;
        break;
      default:
        if (b < 0x20 || b == 0x7f) throw std::runtime_error("control byte sent to the screen");
        if (b >= 0x80) {
          pending_.assign(1, c);
        } else {
          put(std::string(1, c));
        }
    }
  }
}

void FakeScreen::put(std::string character) {
  const int columns = screenColumnsOf(character);
  if (columns == 0) throw std::runtime_error("a character of no width sent to the screen");
  // The wrap happens only when another character comes, so filling the bottom line does not scroll
  // it by itself.
  if (wrapPending_ && autowrap_) {
    column_ = 0;
    lineFeed();
  }
  wrapPending_ = false;
  if (columns == 2 && column_ == width_ - 1) {
    // A wide character does not fit in the last column: it goes to the next line whole, and the
    // last column keeps what it showed; without automatic wrap it is dropped.
    if (!autowrap_) return;
    column_ = 0;
    lineFeed();
  }
  // Either target cell may hold half of a wide character whose other half lies outside the target,
  // so both are cleared before writing.
  clear(column_);
  if (columns == 2) clear(column_ + 1);
  cells_[row_][column_] = {std::move(character), inverse_, columns};
  if (columns == 2) cells_[row_][column_ + 1] = {std::string(), inverse_, 0};
  // With 80 columns, a wide character at index 78 reaches 80, so the cursor rests at index 79 with
  // the wrap due.
  if (column_ + columns >= width_) {
    column_ = width_ - 1;
    wrapPending_ = true;
  } else {
    column_ += columns;
  }
}

// Blanks a cell of the cursor's line; a wide character that covers it is blanked whole.
void FakeScreen::clear(int column) {
  std::vector<Cell>& line = cells_[row_];
  const int columns = line[column].columns;
  if (columns == 0 && column > 0) line[column - 1] = Cell{};
  if (columns == 2 && column + 1 < width_) line[column + 1] = Cell{};
  line[column] = Cell{};
}

void FakeScreen::lineFeed() {
  if (row_ < height_ - 1) {
    ++row_;
    lowestRow_ = std::max(lowestRow_, row_);
    return;
  }
  // On the bottom line the cursor's row stays and the grid moves up, losing its top line.
  cells_.erase(cells_.begin());
  cells_.emplace_back(width_);
  ++scrolls_;
}

void FakeScreen::control(char finalByte, std::string_view parameters) {
  if (parameters == "?7") {
    if (finalByte == 'l') autowrap_ = false;
    if (finalByte == 'h') autowrap_ = true;
    return;
  }
  const int n = parameters.empty() ? 1 : std::stoi(std::string(parameters));
  // A count of 0 moves by one, as a missing one does. J and m use n itself, so a bare m turns
  // inverse video off.
  const int count = std::max(n, 1);
  switch (finalByte) {
    case 'A':
      row_ = std::max(row_ - count, 0);
      break;
    case 'B':
      row_ = std::min(row_ + count, height_ - 1);
      lowestRow_ = std::max(lowestRow_, row_);
      break;
    case 'C':
      column_ = std::min(column_ + count, width_ - 1);
      break;
    case 'D':
      column_ = std::max(column_ - count, 0);
      break;
    case 'H':
      row_ = column_ = 0;
      break;
    case 'J':
      if (n != 2) throw std::runtime_error("unexpected erase");
      for (auto& line : cells_) std::fill(line.begin(), line.end(), Cell{});
      return;
    case 'm':
      inverse_ = n == 7;
      return;
    default:
      throw std::runtime_error(std::string("unexpected control sequence ending in ") + finalByte);
  }
  // Cursor moves cancel a pending wrap; J and m have returned by now and keep it.
  wrapPending_ = false;
}

std::string FakeScreen::line(int row) const {
  std::string text;
  for (const Cell& cell : cells_[row - 1]) text += cell.text;
  // On a blank line the search gives npos, and adding 1 wraps round to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string FakeScreen::dump() const {
  std::string text;
  for (int row = 1; row <= height_; ++row) {
    text += (row < 10 ? " " : "") + std::to_string(row) + "|" + line(row) + "\n";
  }
  text += "cursor at line " + std::to_string(row()) + ", column " + std::to_string(column()) + "\n";
  return text;
}

}  // namespace radiata::testing
