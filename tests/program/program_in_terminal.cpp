/*
 * Generates a shell script that runs the program in a tmux window, then follows the program
 * through two channels: the window's screen and small files the script leaves in the session's
 * directory. The files `pid`, `settings` and `status`, and `line` behind a slow line, carry what
 * the screen cannot show. The waits go through the tmux session's polling, even those that look at
 * a file or at stty's output and ignore the screen. A dialogue runs from prompt to answer to the
 * next prompt, and the end is judged from the report the script prints last.
 */
#include "tests/program/program_in_terminal.h"

#include <signal.h>

#include <fstream>
#include <sstream>

namespace radiata::testing {
namespace {

// The script that runs the program and reports how it ended.
std::string programScript(const std::string& executable, const std::string& redirection,
                          const std::string& before) {
  // The trap runs a no-op rather than ignoring the signals, because ignored signals would stay
  // ignored in the program while trapped ones return to their defaults there. The inner sh writes
  // its own process id and then becomes the program through exec, so `pid` names the program
  // itself. The final sleep keeps the window open for the report to be read.
  return before +
         "trap : INT QUIT TSTP; stty -g > settings; { sh -c 'echo $$ > pid; exec \"$0\"' '" +
         executable + "'; echo $? > status; } " + redirection +
         "\n"
         "echo \"exit status $(cat status)\"\n"
         "if [ \"$(cat settings)\" = \"$(stty -g)\" ]; then echo 'settings kept';"
         " else echo 'settings changed'; fi\n"
         "exec sleep 86400\n";
}

// The same script behind the slow line, which writes the name of its terminal to `line`.
std::string behindSlowLine(int rate, const std::string& script) {
  // The quoted heredoc delimiter keeps the outer shell from expanding the script's own `$` and
  // quotes. The script must end in a newline, or the closing SCRIPT would not stand on a line of
  // its own.
  return std::string("exec '") + SLOW_LINE_EXECUTABLE + "' " + std::to_string(rate) +
         " line \"$(cat <<'SCRIPT'\n" + script + "SCRIPT\n)\"\n";
}

// The window's modes, and what a terminal has when no program has changed them.
const std::string modes =
    "wrap #{wrap_flag}, cursor #{cursor_flag}, insert #{insert_flag}, keypad #{keypad_flag}, "
    "cursor keys #{keypad_cursor_flag}, origin #{origin_flag}, alternate screen #{alternate_on}, "
    "scrolling region #{scroll_region_upper}-#{scroll_region_lower}, mouse #{mouse_any_flag}";

// The scrolling region counts lines from 0, so a window of 25 lines has the region 0-24.
std::string normalModes(int height) {
  return "wrap 1, cursor 1, insert 0, keypad 0, cursor keys 0, origin 0, alternate screen 0, "
         "scrolling region 0-" +
         std::to_string(height - 1) + ", mouse 0";
}

}  // namespace

// A file that does not exist yet reads as empty, which lets the waits below poll for it without a
// separate check.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

ProgramInTerminal::ProgramInTerminal(int width, int height, const std::string& redirection,
                                     const std::string& before, int lineRate,
                                     const std::string& executable)
    : tmux_(width, height,
            lineRate > 0 ? behindSlowLine(lineRate, programScript(executable, redirection, before))
                         : programScript(executable, redirection, before)),
      slowLine_(lineRate > 0) {}

::testing::AssertionResult ProgramInTerminal::awaitPrompt(const std::string& prompt, bool rawMode) {
  const bool shown = tmux_.waitUntil([&](const Screen& screen) {
    // Blank lines below the prompt are skipped. The last line must equal the whole prompt less its
    // final blank, which the screen does not keep, so a prompt with a reply already typed after it
    // does not match.
    int last = static_cast<int>(screen.size());
    while (last > 0 && screen[static_cast<std::size_t>(last - 1)].empty()) --last;
    return last > 0 &&
           screen[static_cast<std::size_t>(last - 1)] == prompt.substr(0, prompt.size() - 1);
  });
  if (!shown)
    return ::testing::AssertionFailure() << "no prompt \"" << prompt << "\"\n" << tmux_.describe();
  // Raw mode is recognised as any difference from the settings saved before the program started.
  if (rawMode && !waitForSettings(false)) {
    return ::testing::AssertionFailure() << "the terminal is not in raw mode";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramInTerminal::reachStepPrompt() {
  const std::pair<std::string, std::string> answers[] = {
      {standPrompt, "29,12,0"},
      {"Starting stocking (sph)? ", "800"},
      {"Starting basal area (sq m / ha)? ", "18"},
  };
  for (const auto& [prompt, answer] : answers) {
    // The first prompt that fails to appear ends the dialogue, and its failure is returned with
    // the screen as it was.
    if (auto shown = awaitPrompt(prompt); !shown) return shown;
    tmux_.type(answer);
    tmux_.sendKeys({"Enter"});
  }
  return awaitPrompt(stepPrompt);
}

::testing::AssertionResult ProgramInTerminal::waitUntil(
    const std::function<bool(const Screen&)>& condition) {
  if (tmux_.waitUntil(condition)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen never showed what was expected\n"
                                       << tmux_.describe();
}

::testing::AssertionResult ProgramInTerminal::waitForText(const std::string& text) {
  return waitUntil([&](const Screen& screen) { return lineContaining(screen, text) > 0; });
}

::testing::AssertionResult ProgramInTerminal::awaitInFile(const std::string& name,
                                                          const std::string& text) {
  const std::string path = tmux_.directory() + "/" + name;
  if (tmux_.waitUntil(
          [&](const Screen&) { return readFile(path).find(text) != std::string::npos; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << name << " never held [" << text << "]";
}

pid_t ProgramInTerminal::pid() {
  tmux_.waitUntil([&](const Screen&) { return !readFile(tmux_.directory() + "/pid").empty(); });
  // std::stol stops at the newline after the number; if the wait ran out with the file still
  // empty, it throws std::invalid_argument.
  return static_cast<pid_t>(std::stol(readFile(tmux_.directory() + "/pid")));
}

// The signal goes to the program's process alone, not to the script around it.
void ProgramInTerminal::signal(int number) { ::kill(pid(), number); }

std::string ProgramInTerminal::terminalDevice() {
  if (!slowLine_) return tmux_.terminalDevice();
  const std::string path = tmux_.directory() + "/line";
  tmux_.waitUntil([&](const Screen&) { return !readFile(path).empty(); });
  return readFile(path);
}

bool ProgramInTerminal::waitForSettings(bool same) {
  const std::string device = terminalDevice();
  return tmux_.waitUntil([&](const Screen&) {
    // stty is run afresh at each poll, and its whole output is compared with the saved text.
    const std::string now = runCommand({"stty", "-F", device, "-g"});
    return (now == readFile(tmux_.directory() + "/settings")) == same;
  });
}

::testing::AssertionResult ProgramInTerminal::awaitEnd(int expectedStatus) {
  // The settings line is the last of the report, so once it shows, the exit status is on the
  // screen too.
  if (!tmux_.waitForText("settings ")) {
    return ::testing::AssertionFailure() << "the program did not end\n" << tmux_.describe();
  }
  const Screen screen = tmux_.screen();
  const int line = lineContaining(screen, "exit status ");
  const std::string& report = screen[static_cast<std::size_t>(line - 1)];
  // Comparing the whole line also checks the cursor: text left before it, as in "Stop ...? exit
  // status 0", makes the line differ.
  if (report != "exit status " + std::to_string(expectedStatus)) {
    return ::testing::AssertionFailure()
           << "expected exit status " << expectedStatus << ", and the cursor at the start of "
           << "a line\n"
           << tmux_.describe();
  }
  if (lineContaining(screen, "settings kept") == 0) {
    return ::testing::AssertionFailure() << "the terminal's settings changed\n" << tmux_.describe();
  }
  const std::string now = tmux_.display(modes);
  if (now != normalModes(static_cast<int>(screen.size()))) {
    return ::testing::AssertionFailure() << "the window's modes are not the normal ones: " << now;
  }
  // The report is written in plain characters: no attribute such as inverse video is left on.
  std::istringstream shown(tmux_.capture({"-e"}));
  // This capture keeps the escape sequences, so an attribute still on when the report was written
  // shows up in its line.
  for (std::string text; std::getline(shown, text);) {
    if (text.find("exit status ") != std::string::npos && text.find("\x1b[") != std::string::npos)
      return ::testing::AssertionFailure() << "the report is written with attributes: " << text;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace radiata::testing
