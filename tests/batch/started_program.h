// radiata-yield started and left running, for tests that act on it while it runs (a signal) or
// that need its working directory, its standard input or its environment set.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace radiata::testing {

struct ProgramStart {
  std::vector<std::string> arguments;  // after the program's name
  std::string directory;               // its working directory
  std::string input = "/dev/null";     // its standard input, standard output and standard error
  std::string output = "/dev/null";
  std::string errors = "/dev/null";
  std::vector<std::string> environment;  // NAME=VALUE, each in place of the test's own NAME
};

// The program, started with the default action for every signal and none blocked, whatever the
// test's own are. It is killed, if it still runs, when this goes.
class StartedProgram {
 public:
  explicit StartedProgram(const ProgramStart& start);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Its wait status once it has ended; none if it runs on past `limit` (it is then killed).
  std::optional<int> waitFor(std::chrono::seconds limit);

 private:
  pid_t pid_ = -1;
};

// How a program ended, as its wait status tells: "exit status 1", "signal 2"; "no end" for none.
std::string endingOf(std::optional<int> waitStatus);
std::string exitedWith(int exitStatus);
std::string endedBy(int signal);

// Runs the program to its end (a minute at most) and tells how it ended.
std::string runToEnd(const ProgramStart& start);

// Every entry of the directory with what it holds (a link's target, a file's bytes), to hold a
// directory against what it held before a run.
std::vector<std::pair<std::string, std::string>> contentsOf(const ScratchDirectory& directory);

}  // namespace radiata::testing
