// The line editor: one reply edited on the screen, key by key. It keeps the reply's characters,
// the cursor and insert mode, and answers every key with the bytes that show the change on the
// screen: the echo, the cursor's movement and the beep.
//
// The reply starts where the prompt left the cursor and runs on across column 80 onto the next
// lines, as the console's output does (a character after column 80 goes first to column 1 of the
// next line), also on a terminal wider than 80 columns. A character takes one column, or two for
// a wide one (an ideograph, a fullwidth form); a wide character that would reach past column 80
// goes whole to the next line and leaves column 80 blank, as terminals draw it. A control
// character is shown as its letter in inverse video (Ctrl+A as an inverted A). The keys move the
// cursor by characters, and it stands on the first column of the character it is before. The
// editor keeps what it has drawn of the reply and writes again only the columns a key changes. It
// moves the cursor only relative to where it stands, so it needs no cursor report and does not
// mind the screen scrolling while the reply grows.
//
// In a window narrower than 80 columns each console line takes several lines of the window, as the
// window wraps it, and the editor places the reply's characters and the cursor where the window
// shows them; a wide character that would reach past the window's last column goes whole to the
// next window line, as the window draws it, and the editor blanks the column it leaves.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace radiata {

// The columns of a window line that a console line uses: the window's width when it is narrower
// than 80 columns, else 80 (also when the width is not known, 0).
int usedWindowWidth(int windowWidth);

class LineEditor {
 public:
  // `startColumn` is the console's column after the prompt, 1 to 81 (81: the prompt ended in
  // column 80, and the reply starts on the next line). `windowWidth` is the width of the window
  // the reply is shown in; 0 when it is not known, which counts as 80 columns.
  explicit LineEditor(int startColumn, int windowWidth = 0);

  // Edits the reply by one key and returns the bytes for the screen.
  std::string apply(const Key& key);

  // The reply's bytes: at most 255, a character typed as several UTF-8 bytes taken whole.
  std::string reply() const;
  // The number of characters before the cursor (not of columns: a wide character is one).
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insert_; }
  // Enter has ended the reply; the cursor stands right after its last character.
  bool finished() const { return finished_; }
  // Ctrl+C has broken off the reply; the cursor stands right after its last character.
  bool interrupted() const { return interrupted_; }
  // The console's column right after the reply's last character (81 when it ends in column 80).
  int endColumn() const;

  // The bytes that put the cursor right after the reply's last character.
  std::string moveToEnd();
  // The bytes that draw the reply afresh on the cursor's line, from its start column, and put the
  // cursor back in it: for a screen that was given away meanwhile (a stopped program continued).
  std::string redraw();

 private:
  // A place in the window: row 0 is the window line on which the prompt's console line starts;
  // column width_ + 1 is the place right after a character in the window's last column (or in
  // column 80 of a wider window), where the cursor stands until the next character goes on.
  struct Cell {
    int row = 0;
    int column = 1;
  };
  // What one column of the reply shows: a character (its bytes, or the letter of a control
  // character in inverse video), or a blank; the right half of a wide character has no text.
  struct Shown {
    std::array<char, 4> bytes{' '};  // a character has at most 4
    unsigned char length = 1;
    bool inverse = false;
    signed char columns = 1;  // 2 for a wide character's left half, 0 for its right half

    static Shown of(std::string_view text, bool inverse, int columns);
    std::string_view text() const { return {bytes.data(), length}; }
    bool operator==(const Shown&) const = default;
  };

  bool store(const std::string& character);
  void erase(std::size_t from, std::size_t to);
  std::size_t previousWordStart() const;
  std::size_t nextWordStart() const;

  // Where each character starts, counted in columns from column 1 of the prompt's console line
  // (80 columns a line), where the column after the last one is, and in which of the window's
  // cells each character starts. The cells are counted from column 1 of the window line on which
  // the prompt's console line starts, width_ a window line.
  void layOut();
  // The reply's cells from the first one it may take on, as the window should show them.
  void paint(std::vector<Shown>& cells) const;
  Cell cellAt(int index) const { return {index / width_, index % width_ + 1}; }
  // The place right after the cell `index` - 1, on that cell's line.
  Cell cellAfter(int index) const;
  Cell cursorCell() const;
  void goTo(std::string& out, Cell to);
  // Writes the picture's cells [from, to) in their places; `from` is the start of a character.
  void draw(std::string& out, const std::vector<Shown>& picture, std::size_t from, std::size_t to);
  // Writes the columns in which the picture differs from what is drawn.
  void update(std::string& out);

  int startColumn_;
  int width_;  // the columns of a window line that the reply uses: at most 80
  std::vector<std::string> characters_;
  std::vector<int> columns_;  // the columns each character takes
  std::vector<int> starts_;   // the place of each character, from layOut
  int end_ = 0;               // the place after the last character
  std::vector<int> cells_;    // the window's cell in which each character starts, from layOut
  int firstCell_ = 0;         // the first cell the reply may take
  int endCell_ = 0;           // the cell after the reply's last one
  std::size_t byteCount_ = 0;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  bool finished_ = false;
  bool interrupted_ = false;

  std::vector<Shown> drawn_;    // the reply's cells as the window shows them, from firstCell_
  std::vector<Shown> painted_;  // room for the cells as they should be, kept between keys
  Cell screenCursor_;           // where the terminal's cursor stands
  int lastRow_ = 0;             // the lowest line that the reply has reached on the screen
};

}  // namespace radiata
