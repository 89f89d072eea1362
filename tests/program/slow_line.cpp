// A slow line for tests: runs a shell script on a terminal of its own and relays between that
// terminal and its own standard input and output, which are a terminal too (a tmux window). Keys
// go through at once; the script's output goes on at a fixed number of bytes a second, so that
// what the program writes waits in its terminal's queue as it does on a slow serial line.
//
//   slow_line BYTES_PER_SECOND DEVICE_FILE SCRIPT
//
// The name of the script's terminal is written to DEVICE_FILE, for looking at its settings from
// outside. The script runs as the foreground job of that terminal in a process group of its own,
// under a session leader that stays, as under an interactive shell: the terminal's stop key then
// stops the program (a process group without such a parent would not be stopped by it). The
// relay ends when the script's terminal closes, and gives its own terminal its settings back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::_Exit(127);
}

// The session leader on the new terminal: starts the script as the foreground job and waits for
// it, through stops, for as long as it runs.
[[noreturn]] void leadSession(const char* slaveName, const char* script) {
  if (::setsid() < 0) fail("setsid");
  const int slave = ::open(slaveName, O_RDWR);
  if (slave < 0) fail("open the terminal");
  if (::ioctl(slave, TIOCSCTTY, 0) != 0) fail("TIOCSCTTY");
  const pid_t job = ::fork();
  if (job < 0) fail("fork");
  if (job == 0) {
    ::setpgid(0, 0);
    // Made the foreground job here too, so that the script never starts in the background.
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, nullptr);
    ::tcsetpgrp(slave, ::getpid());
    ::pthread_sigmask(SIG_UNBLOCK, &ttou, nullptr);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
    ::execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
    fail("exec sh");
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  int status = 0;
  while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  std::_Exit(0);
}

// Writes all of the bytes, or gives up when the window has gone.
bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: slow_line BYTES_PER_SECOND DEVICE_FILE SCRIPT\n");
    return 2;
  }
  const long rate = std::max(1L, std::strtol(argv[1], nullptr, 10));
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) fail("posix_openpt");
  const std::string slaveName = ::ptsname(master);
  std::ofstream(argv[2]) << slaveName;

  // The script's terminal gets the window's size; the window is put in raw mode, so that every
  // key goes on to the script's terminal as it is typed.
  winsize size{};
  if (::ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0) ::ioctl(master, TIOCSWINSZ, &size);
  termios saved{};
  const bool windowIsTerminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (windowIsTerminal) {
    termios raw = saved;
    ::cfmakeraw(&raw);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  std::signal(SIGPIPE, SIG_IGN);

  const pid_t leader = ::fork();
  if (leader < 0) fail("fork");
  if (leader == 0) {
    ::close(master);
    leadSession(slaveName.c_str(), argv[3]);
  }

  // The output goes on in whole bytes at the rate, counted from the start: it never runs ahead,
  // and a pause in the output is not made up for later by a burst.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long long sent = 0;
  bool open = true;
  while (open) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    const long long due = elapsed * rate / 1000000;
    if (sent < due - rate / 10) sent = due - rate / 10;  // no burst after an idle spell
    const long long allowed = due - sent;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0},
                     {master, static_cast<short>(allowed > 0 ? POLLIN : 0), 0}};
    // Wait for a key, and for output once a byte may go; at most until the next byte is due.
    const int wait = allowed > 0 ? -1 : static_cast<int>(1000 / rate + 1);
    if (::poll(fds, 2, wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (count <= 0) break;
      writeAll(master, buffer, static_cast<std::size_t>(count));
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      break;
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      const std::size_t take =
          static_cast<std::size_t>(std::min<long long>(allowed, sizeof buffer));
      const ssize_t count = ::read(master, buffer, take);
      if (count <= 0) {
        open = count < 0 && errno == EINTR;
      } else {
        sent += count;
        if (!writeAll(STDOUT_FILENO, buffer, static_cast<std::size_t>(count))) break;
      }
    }
  }
  if (windowIsTerminal) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  ::kill(leader, SIGHUP);
  return 0;
}
