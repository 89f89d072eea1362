// The program run by a script in a tmux window, for the real-terminal tests: prompts answered as
// they appear, the screen and the terminal's settings waited for, and the program's end checked
// for its exit status and for the terminal it gives back.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/program/tmux_session.h"

namespace radiata::testing {

inline const std::string stepPrompt = "Next age, Thin, Header or Stop ...? ";
inline const std::string standPrompt = "Site index, age, top height? ";
inline const std::string row12 = "  12       17.0        800       18.0       16.9        109";
inline const std::string row13 = "  13       18.7        792       21.3       18.5        139";
inline const std::string row14 = "  14       20.3        783       24.6       20.0        172";
inline const std::string row15 = "  15       21.8        773       27.9       21.4        207";

std::string readFile(const std::string& path);
bool startsWith(const std::string& text, const std::string& start);

// The script notes the program's process id and the terminal's settings before it starts; after
// it has ended, the script writes its exit status and whether the settings are the same as
// before, from where the cursor was left. The script outlives the interrupt, quit and stop keys
// that reach the program through the terminal, as an interactive shell would.
class ProgramInTerminal {
 public:
  // `redirection` applies to the program (for example "> out.txt"); `before` runs first. With a
  // `lineRate` (bytes a second) the script runs behind a slow line of that speed, on a terminal
  // of its own whose output reaches the window at that pace. `executable` is the program run.
  explicit ProgramInTerminal(int width = 80, int height = 25, const std::string& redirection = "",
                             const std::string& before = "", int lineRate = 0,
                             const std::string& executable = RADIATA_EXECUTABLE);

  TmuxSession& tmux() { return tmux_; }

  // Waits for a prompt at the end of the screen's text, and for the terminal to be in the
  // program's raw mode, so that keys sent now are typed into the line editor.
  ::testing::AssertionResult awaitPrompt(const std::string& prompt, bool rawMode = true);

  // Answers the stand dialogue: site index 29 at age 12, 800 stems and 18 m² of basal area.
  ::testing::AssertionResult reachStepPrompt();

  // Waits until `condition` holds for the screen; a failure shows the screen.
  ::testing::AssertionResult waitUntil(const std::function<bool(const Screen&)>& condition);
  ::testing::AssertionResult waitForText(const std::string& text);

  // Waits until the file `name` in the session's directory, where the output goes, holds `text`.
  ::testing::AssertionResult awaitInFile(const std::string& name, const std::string& text);

  pid_t pid();
  void signal(int number);

  // The program's terminal: the window's, or the slow line's own.
  std::string terminalDevice();

  // Waits until the terminal's settings are (or, when `same` is false, are not) the ones the
  // program started with.
  bool waitForSettings(bool same);

  // Waits for the script's report after the program's end: the exit status, the settings kept,
  // the cursor at the start of a line, and the window's modes as a terminal has them normally
  // (automatic wrap on, cursor shown, no insert mode, no application keypad or cursor keys, no
  // origin mode or scrolling region, the main screen, no mouse reports, plain characters).
  ::testing::AssertionResult awaitEnd(int expectedStatus);

 private:
  TmuxSession tmux_;
  bool slowLine_;
};

}  // namespace radiata::testing
