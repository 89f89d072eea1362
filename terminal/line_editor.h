// The line editor: one reply edited on the screen, key by key. It keeps the reply's characters,
// the cursor and insert mode, and answers every key with the bytes that show the change on the
// screen: the echo, the cursor's movement and the beep.
//
// The reply starts where the prompt left the cursor and runs on across column 80 onto the next
// lines, as the console's output does (a character after column 80 goes first to column 1 of the
// next line), also on a terminal wider than 80 columns. Every character takes one column; a
// control character is shown as its letter in inverse video (Ctrl+A as an inverted A). The editor
// moves the cursor only relative to where it stands, so it needs no cursor report and does not
// mind the screen scrolling while the reply grows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "key_decoder.h"

namespace radiata {

class LineEditor {
 public:
  // `startColumn` is the console's column after the prompt, 1 to 81 (81: the prompt ended in
  // column 80, and the reply starts on the next line).
  explicit LineEditor(int startColumn);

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
  // A place on the screen: row 0 is the line on which the reply starts; column 81 is the place
  // right after a character in column 80.
  struct Cell {
    int row = 0;
    int column = 1;
  };

  bool store(const std::string& character);
  void erase(std::size_t from, std::size_t to);
  void markChanged(std::size_t from, std::size_t to);
  std::size_t previousWordStart() const;
  std::size_t nextWordStart() const;

  Cell cellOf(std::size_t index) const;
  Cell cursorCell() const;
  void goTo(std::string& out, Cell to);
  void show(std::string& out, std::size_t from, std::size_t to);

  int startColumn_;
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
