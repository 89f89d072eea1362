// The screen operations of the dialogue, in the terminal's control sequences.
#pragma once

#include "screen_control.h"

namespace radiata {

class TerminalScreen : public ScreenControl {
 public:
  std::string clearScreen() const override;
  std::string erasePromptLine() const override;
};

}  // namespace radiata
