/*
 * Starts a child process with its standard files redirected, polls until it ends or its time is
 * up, then gathers its exit status and what it wrote. Failures to start, to wait or to end
 * normally are reported in the result's problem text, with the exit status left at -1, while
 * trouble with the scratch files themselves throws.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace radiata::testing {
namespace {

constexpr auto runTimeLimit = std::chrono::seconds(60);

// The three standard files of each run get names of their own, so that runs in one directory
// never share them.
std::string runName(const char* stream) {
  // The number grows with each name, not each run: the first run uses .run-0.in, .run-1.out and
  // .run-2.err. Being atomic, it also keeps runs on different threads apart.
  static std::atomic<int> runs{0};
  return std::string(".run-") + std::to_string(runs++) + "." + stream;
}

// Removes the files on every way out of a run; unlinking one that was never created just fails
// unnoticed.
struct RunFiles {
  std::string in, out, err;
  ~RunFiles() {
    unlink(in.c_str());
    unlink(out.c_str());
    unlink(err.c_str());
  }
};

}  // namespace

ProgramRun runProgram(const ScratchDirectory& scratch, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input,
                      const OutputPlace& output) {
  const RunFiles files{scratch.write(runName("in"), input), scratch.path(runName("out")),
                       scratch.path(runName("err"))};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, files.in.c_str(), O_RDONLY, 0);
  if (output.closed) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    const std::string& out = output.path.empty() ? files.out : output.path;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, files.err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, and takes the program as a path
  // without searching PATH.
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    run.problem = "cannot start " + program + ": " + std::strerror(error);
    return run;
  }

  const auto deadline = std::chrono::steady_clock::now() + runTimeLimit;
  int status = 0;
  for (;;) {
    // With WNOHANG the result is 0 while the child still runs, which leads on to the deadline
    // check and a short sleep.
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      run.problem = std::string("waitpid: ") + std::strerror(errno);
      return run;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child so that no zombie is left. The loop is then left by break, so
      // whatever was written before the kill is still read below.
      waitpid(pid, &status, 0);
      run.problem = program + " did not end within a minute";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (run.problem.empty()) {
    if (WIFEXITED(status)) {
      run.exitStatus = WEXITSTATUS(status);
    } else {
      run.problem = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    }
  }
  if (!output.closed && output.path.empty()) run.out = fileText(files.out);
  run.err = fileText(files.err);
  return run;
}

}  // namespace radiata::testing
