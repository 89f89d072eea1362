// A screen for tests of what the console does on a terminal: its controls write readable marks
// instead of control sequences.
#pragma once

#include "console/screen_control.h"

namespace radiata {

class TestScreen : public ScreenControl {
 public:
  std::string clearScreen() const override { return "<clear>"; }
  std::string erasePromptLine() const override { return "<erase>"; }
};

inline const TestScreen testScreen;

}  // namespace radiata
