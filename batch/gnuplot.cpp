#include "batch/gnuplot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>

#include "batch/leftovers.h"

extern char** environ;

namespace radiata {

namespace {

[[noreturn]] void failWith(const std::string& what, int reason) {
  throw std::runtime_error(what + ": " + std::generic_category().message(reason));
}

// The write end of the pipe to gnuplot's standard input, and the child itself: closed and waited
// for however the script's writing ends.
class GnuplotChild {
 public:
  explicit GnuplotChild(int input) : input_(input) {}
  ~GnuplotChild() {
    closeInput();
    if (pid_ > 0) wait();
  }
  GnuplotChild(const GnuplotChild&) = delete;
  GnuplotChild& operator=(const GnuplotChild&) = delete;

  void started(pid_t pid) { pid_ = pid; }

  // Writes all of `text`; false when gnuplot stopped reading (it reports its own error).
  bool write(std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(input_, text.data(), text.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EPIPE) return false;
        failWith("gnuplot", errno);
      }
      text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  // gnuplot's wait status. It is waited for without being reaped, and then reaped and forgotten
  // in one step, so that a stop never kills a process of that number that is no longer gnuplot.
  int wait() {
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    Leftovers leftovers;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    leftovers.forgetChild(pid_);
    pid_ = -1;
    return status;
  }

 private:
  int input_;
  pid_t pid_ = -1;
};

// Ignores SIGPIPE while gnuplot runs, so that gnuplot ending early is a failed write rather than
// the end of this program.
class IgnoredBrokenPipe {
 public:
  IgnoredBrokenPipe() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoredBrokenPipe() { std::signal(SIGPIPE, previous_); }
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

 private:
  void (*previous_)(int);
};

}  // namespace

void runGnuplot(std::string_view script) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) failWith("gnuplot", errno);
  const int readEnd = pipeEnds[0];
  GnuplotChild child(pipeEnds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
  // The child starts with the default action for SIGPIPE whatever this program does with it, and
  // with no signal blocked (this program blocks those that stop it, see batch/leftovers.h).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  IgnoredBrokenPipe ignored;
  pid_t pid = 0;
  char name[] = "gnuplot";
  char* arguments[] = {name, nullptr};
  int spawned = 0;
  {
    // Started and registered in one step, so that a stop finds it to end it.
    Leftovers leftovers;
    spawned = posix_spawnp(&pid, name, &actions, &attributes, arguments, environ);
    if (spawned == 0) leftovers.addChild(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(readEnd);
  if (spawned == ENOENT) {
    throw std::runtime_error("there is no gnuplot on the PATH");
  }
  if (spawned != 0) failWith("cannot start gnuplot", spawned);
  child.started(pid);

  child.write(script);
  child.closeInput();
  const int status = child.wait();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(WIFEXITED(status)
                                 ? "gnuplot failed (exit status " +
                                       std::to_string(WEXITSTATUS(status)) + ")"
                                 : "gnuplot ended by signal " + std::to_string(WTERMSIG(status)));
  }
}

}  // namespace radiata
