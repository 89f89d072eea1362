/*
 * Drives a private tmux server by running the tmux command once for each request. Requests to the
 * window go through tmux(), which puts the session's socket name in front of the arguments and
 * hands them to runCommand; that forks, collects standard output and throws on failure. The
 * constructor makes the directory before it starts the server, since the window's shell starts
 * there, and the destructor ends the server before it removes the directory. Keys are sent without
 * waiting for the program to react, so a test sends them and then polls the screen with waitUntil.
 */
#include "tests/program/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace radiata::testing {

std::string runCommand(const std::vector<std::string>& arguments) {
  int output[2];
  if (::pipe(output) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::close(output[0]);
    ::close(output[1]);
    // The pointers borrow the strings of `arguments`, which stay alive in the child's copy of
    // memory until execvp replaces it.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp fails. _Exit skips the exit handlers and stream buffers copied from
    // the parent, and the nonzero status makes the parent throw.
    std::_Exit(127);
  }
  ::close(output[1]);
  std::string text;
  char buffer[4096];
  ssize_t count;
  // Read to the end before waitpid: a child with more output than the pipe holds would block in
  // its write and never exit. The end arrives only because the parent has closed its own copy of
  // the write end.
  while ((count = ::read(output[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("command failed: " + arguments[0] + " " +
                             (arguments.size() > 1 ? arguments[1] : ""));
  }
  return text;
}

int lineContaining(const Screen& screen, const std::string& text) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
  }
  return 0;
}

TmuxSession::TmuxSession(int width, int height, const std::string& script) {
  // The process id keeps apart test processes that run at once, the counter the sessions within
  // one process, so their servers never share a socket.
  static std::atomic<int> sessions{0};
  const std::string name =
      "radiata-test-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);
  socket_ = name;
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  tmux({"new-session", "-d", "-s", "test", "-x", std::to_string(width), "-y",
        std::to_string(height), "-c", directory_, "--", "sh", "-c", script});
}

TmuxSession::~TmuxSession() {
  try {
    tmux({"kill-server"});
  } catch (const std::exception&) {
    // The server has ended already.
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
  return runCommand(arguments);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments{"send-keys", "-t", "test"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::type(const std::string& text) {
  // With -l the text "Enter" arrives as five letters, not as the key, and -- lets a text start
  // with a dash.
  tmux({"send-keys", "-t", "test", "-l", "--", text});
}

Screen TmuxSession::screen() const {
  Screen lines;
  std::istringstream text(tmux({"capture-pane", "-p", "-t", "test"}));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

int TmuxSession::cursorRow() const {
  // tmux counts rows from 0, and stoi stops at the line end: "4\n" gives 5.
  return std::stoi(tmux({"display-message", "-p", "-t", "test", "#{cursor_y}"})) + 1;
}

int TmuxSession::cursorColumn() const {
  return std::stoi(tmux({"display-message", "-p", "-t", "test", "#{cursor_x}"})) + 1;
}

std::string TmuxSession::terminalDevice() const { return display("#{pane_tty}"); }

std::string TmuxSession::display(const std::string& format) const {
  std::string text = tmux({"display-message", "-p", "-t", "test", format});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string TmuxSession::capture(const std::vector<std::string>& options) const {
  std::vector<std::string> arguments{"capture-pane", "-p", "-t", "test"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return tmux(arguments);
}

bool TmuxSession::waitUntil(const std::function<bool(const Screen&)>& condition,
                            std::chrono::milliseconds deadline) const {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The condition is tested before the clock, so it gets at least one look at the screen even
    // with a deadline of zero.
    if (condition(screen())) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool TmuxSession::waitForText(const std::string& text) const {
  return waitUntil([&](const Screen& lines) { return lineContaining(lines, text) > 0; });
}

std::string TmuxSession::describe() const {
  std::string text = "screen:\n";
  const Screen lines = screen();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Pads one-digit numbers to keep the bars aligned: " 9|", then "10|".
    text += (i < 9 ? " " : "") + std::to_string(i + 1) + "|" + lines[i] + "\n";
  }
  text += "cursor at line " + std::to_string(cursorRow()) + ", column " +
          std::to_string(cursorColumn()) + "\n";
  return text;
}

}  // namespace radiata::testing
