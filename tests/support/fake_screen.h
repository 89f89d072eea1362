// A small terminal screen for tests: it plays the bytes the program sends (characters, CR, LF,
// BEL and the cursor, erase, wrap and inverse-video sequences) onto a grid of cells, as an
// xterm-compatible terminal does, so that a test can look at what the user would see. A wide
// character takes two cells, and writing over either half blanks the other, as terminals do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace radiata::testing {

class FakeScreen {
 public:
  FakeScreen(int width, int height);

  void write(std::string_view bytes);

  // Line `row` (1-based) without its trailing blanks; a character stands as its UTF-8 bytes.
  std::string line(int row) const;
  // The character in a cell (1-based), or " " for an empty one; the right half of a wide
  // character is empty text.
  const std::string& cell(int row, int column) const { return cells_[row - 1][column - 1].text; }
  bool isInverse(int row, int column) const { return cells_[row - 1][column - 1].inverse; }

  // The cursor, 1-based. After a character written in the last column it stays in that column,
  // with the wrap pending.
  int row() const { return row_ + 1; }
  int column() const { return column_ + 1; }
  int beeps() const { return beeps_; }
  int scrolls() const { return scrolls_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Moves the cursor, as the output before a reply would have left it.
  void placeCursor(int row, int column);
  // The lowest line the cursor has stood on since it was placed or this was last reset: every
  // character written since then is on it or above it.
  int lowestRow() const { return lowestRow_ + 1; }
  void resetLowestRow() { lowestRow_ = row_; }

  // All lines, numbered, for a failure message.
  std::string dump() const;

 private:
  struct Cell {
    std::string text = " ";
    bool inverse = false;
    int columns = 1;  // 2 for a wide character's left half, 0 for its right half
  };

  void put(std::string character);
  void clear(int column);
  void lineFeed();
  void control(char finalByte, std::string_view parameters);

  int width_, height_;
  std::vector<std::vector<Cell>> cells_;
  int row_ = 0, column_ = 0;
  int lowestRow_ = 0;
  bool wrapPending_ = false;
  bool autowrap_ = true;
  bool inverse_ = false;
  int beeps_ = 0;
  int scrolls_ = 0;
  std::string pending_;  // an unfinished sequence or character
};

}  // namespace radiata::testing
