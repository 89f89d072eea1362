#include "batch/gnuplot.h"

#include <fcntl.h>
#include <poll.h>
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

void closeOnce(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// gnuplot while it runs: the write end of the pipe to its standard input, the read end of the pipe
// from its standard output, and the child itself. However the drawing ends, the pipes are closed
// and gnuplot waited for; when it ends early (an image that cannot be written) gnuplot is killed
// first, so that it is never left running or waited for while it blocks on a full pipe.
class GnuplotChild {
 public:
  GnuplotChild(int input, int output) : input_(input), output_(output) {}
  ~GnuplotChild() {
    closeOnce(input_);
    closeOnce(output_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);  // not yet reaped: still gnuplot, or its zombie
      wait();
    }
  }
  GnuplotChild(const GnuplotChild&) = delete;
  GnuplotChild& operator=(const GnuplotChild&) = delete;

  void started(pid_t pid) { pid_ = pid; }

  // Writes `script` to gnuplot's standard input and hands its standard output to `image`, both at
  // once, so that neither waits on the other when a pipe is full, until gnuplot closes its output.
  // Gnuplot that stops reading its script reports its own error, and its exit status tells.
  void exchange(std::string_view script, const std::function<void(std::string_view)>& image) {
    char buffer[65536];
    while (output_ >= 0) {
      if (script.empty()) closeOnce(input_);
      pollfd ends[2] = {{output_, POLLIN, 0}, {input_, POLLOUT, 0}};
      if (::poll(ends, input_ >= 0 ? 2 : 1, -1) < 0) {
        if (errno == EINTR) continue;
        failWith("gnuplot", errno);
      }
      if (input_ >= 0 && ends[1].revents != 0) {
        const ssize_t written = ::write(input_, script.data(), script.size());
        if (written >= 0) {
          script.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EPIPE) {
          script = {};
        } else if (errno != EINTR && errno != EAGAIN) {
          failWith("gnuplot", errno);
        }
      }
      if (ends[0].revents != 0) {
        const ssize_t read = ::read(output_, buffer, sizeof buffer);
        if (read > 0) {
          image(std::string_view(buffer, static_cast<std::size_t>(read)));
        } else if (read == 0) {
          closeOnce(output_);
        } else if (errno != EINTR && errno != EAGAIN) {
          failWith("gnuplot", errno);
        }
      }
    }
    closeOnce(input_);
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
  int output_;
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

// A pipe whose ends close on exec, so that gnuplot gets only the ends given it as its standard
// input and output.
struct Pipe {
  int read = -1;
  int write = -1;
};
Pipe openPipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) failWith("gnuplot", errno);
  return {ends[0], ends[1]};
}

}  // namespace

void runGnuplot(std::string_view script, const std::function<void(std::string_view)>& image) {
  const Pipe toGnuplot = openPipe();
  Pipe fromGnuplot;
  try {
    fromGnuplot = openPipe();
  } catch (...) {
    ::close(toGnuplot.read);
    ::close(toGnuplot.write);
    throw;
  }
  // The script is written as the pipe takes it, between reads of the image.
  ::fcntl(toGnuplot.write, F_SETFL, O_NONBLOCK);
  GnuplotChild child(toGnuplot.write, fromGnuplot.read);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toGnuplot.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromGnuplot.write, STDOUT_FILENO);
  // Every other descriptor is closed in gnuplot, whether or not it was opened to close on exec
  // (the outputs' files, a stand list being read).
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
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
  ::close(toGnuplot.read);
  ::close(fromGnuplot.write);
  if (spawned == ENOENT) {
    throw std::runtime_error("there is no gnuplot on the PATH");
  }
  if (spawned != 0) failWith("cannot start gnuplot", spawned);
  child.started(pid);

  child.exchange(script, image);
  const int status = child.wait();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(WIFEXITED(status)
                                 ? "gnuplot failed (exit status " +
                                       std::to_string(WEXITSTATUS(status)) + ")"
                                 : "gnuplot ended by signal " + std::to_string(WTERMSIG(status)));
  }
}

}  // namespace radiata
