// What the dialogue asks of a terminal screen beyond writing text: a cleared screen, and the step
// prompt's line erased after its reply. The terminal supplies the bytes that do it
// (terminal/terminal_screen.h); the console writes them in turn with its output.
#pragma once

#include <string>

namespace radiata {

class ScreenControl {
 public:
  virtual ~ScreenControl() = default;

  // Clears the whole screen and puts the cursor at its top left.
  virtual std::string clearScreen() const = 0;

  // The reply just ended with a line end, so the prompt and the reply stand on the line above the
  // cursor: blanks the first 60 columns of that line and leaves the cursor at its column 1, so that
  // the next output stands where the prompt stood.
  virtual std::string erasePromptLine() const = 0;

  // Called once a line of output has been sent to the screen, the cursor at `column` of the next
  // line: where a break or a signal typed while the program writes takes effect, by an exception
  // that leaves the dialogue. Does nothing by default.
  virtual void lineSent(int column) const { (void)column; }
};

}  // namespace radiata
