// The screen operations of the dialogue, in the terminal's control sequences.
#pragma once

#include "console/screen_control.h"
#include "terminal/terminal.h"
#include "terminal/terminal_reader.h"

namespace radiata {

class TerminalScreen : public ScreenControl {
 public:
  // `terminal` is the one replies are typed at, when they are, into the line editor of `reader`:
  // a break and the signals then take effect between lines of output too.
  explicit TerminalScreen(Terminal* terminal = nullptr, ScreenReader* reader = nullptr)
      : terminal_(terminal), reader_(reader) {}

  std::string clearScreen() const override;
  std::string erasePromptLine() const override;
  // A break (SIGINT, or Ctrl+C typed ahead) leaves as a BreakRequest, a signal that ends the
  // program as an EndingSignal; a stop stops the program here until it is continued.
  void lineSent(int column) const override;

  // From now on lines are sent with no look at breaks and signals: for the texts that end the
  // program once one has come.
  void stopWatching() { watching_ = false; }

 private:
  Terminal* terminal_;
  ScreenReader* reader_;
  bool watching_ = true;
};

}  // namespace radiata
