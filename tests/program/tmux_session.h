// A program run in a real terminal for tests: a tmux server of its own (its own socket, no user
// configuration) with one window of a given size, keys sent to it and its screen read back.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace radiata::testing {

using Screen = std::vector<std::string>;  // the lines of the window, trailing blanks dropped

class TmuxSession {
 public:
  // Runs `script` with sh in a new window of `width` × `height`. The script's directory (for
  // files it writes) is `directory()`, also its working directory.
  TmuxSession(int width, int height, const std::string& script);
  // Ends the server, with everything still running in it, and removes the directory.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& directory() const { return directory_; }

  // Keys by their tmux names ("Enter", "Left", "C-c", "F1"); `type` sends text as it stands.
  void sendKeys(const std::vector<std::string>& keys);
  void type(const std::string& text);

  Screen screen() const;
  // The cursor, 1-based.
  int cursorRow() const;
  int cursorColumn() const;
  // The terminal device of the window, for looking at its settings from outside.
  std::string terminalDevice() const;
  // A tmux format for the window ("#{wrap_flag}"), expanded, without its line end.
  std::string display(const std::string& format) const;
  // The window's lines as capture-pane gives them with `options` ("-e": with the sequences that
  // set the characters' attributes).
  std::string capture(const std::vector<std::string>& options) const;

  // Waits until `condition` holds for the screen, at most `deadline`; false if it never did.
  bool waitUntil(const std::function<bool(const Screen&)>& condition,
                 std::chrono::milliseconds deadline = std::chrono::seconds(20)) const;
  // Waits until some line of the screen contains `text`.
  bool waitForText(const std::string& text) const;

  // The screen with line numbers and the cursor, for a failure message.
  std::string describe() const;

 private:
  std::string tmux(std::vector<std::string> arguments) const;

  std::string socket_;
  std::string directory_;
};

// Runs a program and returns what it wrote on its standard output.
std::string runCommand(const std::vector<std::string>& arguments);

// Whether some line contains `text`; the first such line's number (1-based), or 0.
int lineContaining(const Screen& screen, const std::string& text);

}  // namespace radiata::testing
