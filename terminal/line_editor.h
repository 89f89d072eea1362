// The line editor: one reply edited on the screen, key by key. It keeps the reply's characters,
// the cursor and insert mode, and answers every key with the bytes that show the change on the
// screen: the echo, the cursor's movement and the beep.
//
// The reply starts where the prompt left the cursor and runs on across column 80 onto the next
// lines, as the console's output does (a character after column 80 goes first to column 1 of the
// next line), also on a terminal wider than 80 columns. In a window narrower than 80 columns each
// console line takes several lines of the window, as the window wraps it, and the editor places
// the reply's characters and the cursor where the window shows them. Every character takes one
// column; a
// control character is shown as its letter in inverse video (Ctrl+A as an inverted A). The editor
// moves the cursor only relative to where it stands, so it needs no cursor report and does not
// mind the screen scrolling while the reply grows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "key_decoder.h"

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
  // The number of characters before the cursor.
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

  bool store(const std::string& character);
  void erase(std::size_t from, std::size_t to);
  void markChanged(std::size_t from, std::size_t to);
  std::size_t previousWordStart() const;
  std::size_t nextWordStart() const;

  Cell cellAt(int offset) const;  // of the character `offset` columns after the line's start
  Cell cellOf(std::size_t index) const;
  Cell cursorCell() const;
  Cell startCell() const;  // where the prompt left the cursor
  void goTo(std::string& out, Cell to);
  void show(std::string& out, std::size_t from, std::size_t to);

  int startColumn_;
  int width_;        // the columns of a window line that the reply uses: at most 80
  int linesPerRow_;  // the window lines that a whole console line takes
  std::vector<std::string> characters_;
  std::size_t byteCount_ = 0;
  std::size_t cursor_ = 0;
  bool insert_ = false;
  bool finished_ = false;
  bool interrupted_ = false;

  // The characters changed by the key being applied, to be shown again: [changedFrom_, changedTo_).
  std::size_t changedFrom_ = 0;
  std::size_t changedTo_ = 0;

  Cell screenCursor_;  // where the terminal's cursor stands
  int lastRow_ = 0;    // the lowest line that the reply has reached on the screen
};

}  // namespace radiata
