#include "dialogue/screen_control.h"

#include "console/terminal.h"

namespace radiata {
namespace {

// The prompt-line erase blanks this many columns of the line where the reply ended.
constexpr int erasedColumns = 60;

}  // namespace

void setUpScreen(Console& console) {
  if (!console.isScreen()) return;
  console.writeControl(control::clearScreen);
  console.setColumn(1);
}

// The reply has just ended with a line end, so it ended on the line above the cursor, after a
// scroll too. The cursor goes there by a relative move, which needs no answer from the terminal.
// Automatic wrap is off while the blanks are written, so that on a terminal narrower than 80
// columns they stay on that line.
void erasePromptLine(Console& console) {
  if (!console.isScreen()) return;
  console.writeControl(control::cursorUp(1));
  console.writeControl(control::carriageReturn);
  console.setColumn(1);
  console.writeControl(control::autowrapOff);
  console.writeBlanks(erasedColumns);
  console.writeControl(control::autowrapOn);
  console.writeControl(control::carriageReturn);
  console.setColumn(1);
}

// A terminal has no key legend line to draw: its last line is part of the text area.
void restoreScreen(Console&) {}

}  // namespace radiata
