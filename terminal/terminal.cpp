#include "terminal/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iterator>

namespace radiata {

namespace control {

std::string cursorUp(int n) { return "\x1b[" + std::to_string(n) + "A"; }
std::string cursorDown(int n) { return "\x1b[" + std::to_string(n) + "B"; }
std::string cursorForward(int n) { return "\x1b[" + std::to_string(n) + "C"; }

std::string inverse(std::string_view character) {
  return "\x1b[7m" + std::string(character) + "\x1b[27m";
}

}  // namespace control

namespace {

// The signals taken over, in the order they are reported when several have arrived: those that
// end the program first, then the stop and the continue.
constexpr int takenSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGINT, SIGTSTP, SIGCONT};
constexpr int signalCount = static_cast<int>(std::size(takenSignals));

// What the signal handlers need. It lives in static storage because a handler can reach nothing
// else; the Terminal fills it in and clears it.
struct SignalContext {
  int fd = -1;
  termios saved{};
  volatile std::sig_atomic_t rawMode = 0;
  volatile std::sig_atomic_t caught[signalCount] = {};
  bool taken[signalCount] = {};
  struct sigaction previous[signalCount] = {};
  sigset_t heldBack{};
  sigset_t originalMask{};
  std::terminate_handler previousTerminate = nullptr;
};

SignalContext context;

int indexOf(int signal) {
  for (int i = 0; i < signalCount; ++i) {
    if (takenSignals[i] == signal) return i;
  }
  return -1;
}

// Gives the saved settings back if raw mode is on, and notes the signal; the main flow does the
// rest when `read` reports it. A stopped program that is continued goes back to raw mode there.
extern "C" void onSignal(int signal) {
  const int savedErrno = errno;
  if (signal != SIGCONT && context.rawMode) {
    ::tcsetattr(context.fd, TCSANOW, &context.saved);
    context.rawMode = 0;
  }
  const int i = indexOf(signal);
  if (i >= 0) context.caught[i] = 1;
  errno = savedErrno;
}

// An exception that cannot unwind (one that leaves a noexcept function, or one raised while
// another unwinds) ends the program through std::terminate at once, and no destructor runs: the
// shell would get the terminal back in raw mode, or with echo off between replies. So the saved
// settings are given back here, with nothing but tcsetattr on the copy the signal handlers use,
// before the handler that was there before reports the exception and aborts.
[[noreturn]] void onTerminate() {
  if (context.fd >= 0) ::tcsetattr(context.fd, TCSANOW, &context.saved);
  if (context.previousTerminate) context.previousTerminate();
  std::abort();
}

void installHandler(int signal) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_mask = context.heldBack;  // no handler interrupts another
  action.sa_flags = 0;                // a wait is interrupted, not resumed
  ::sigaction(signal, &action, nullptr);
}

int takeCaughtSignal() {
  for (int i = 0; i < signalCount; ++i) {
    if (context.caught[i]) {
      context.caught[i] = 0;
      return takenSignals[i];
    }
  }
  return 0;
}

}  // namespace

Terminal::Terminal(int fd, bool stopsInRawMode) : fd_(fd) {
  ::tcgetattr(fd_, &saved_);
  context.fd = fd_;
  context.saved = saved_;
  context.rawMode = 0;
  sigemptyset(&context.heldBack);
  for (int i = 0; i < signalCount; ++i) {
    const int signal = takenSignals[i];
    context.caught[i] = 0;
    context.taken[i] = false;
    if (!stopsInRawMode && (signal == SIGTSTP || signal == SIGCONT)) continue;
    ::sigaction(signal, nullptr, &context.previous[i]);
    if (context.previous[i].sa_handler == SIG_IGN) continue;
    context.taken[i] = true;
    sigaddset(&context.heldBack, signal);
  }
  ::pthread_sigmask(SIG_BLOCK, &context.heldBack, &context.originalMask);
  for (int i = 0; i < signalCount; ++i) {
    if (context.taken[i]) installHandler(takenSignals[i]);
  }
  context.previousTerminate = std::set_terminate(onTerminate);
}

Terminal::~Terminal() {
  leaveRawMode();
  if (quiet_) ::tcsetattr(fd_, TCSADRAIN, &saved_);
  for (int i = 0; i < signalCount; ++i) {
    if (context.taken[i]) ::sigaction(takenSignals[i], &context.previous[i], nullptr);
    context.taken[i] = false;
  }
  // A signal still held back now takes its own course.
  ::pthread_sigmask(SIG_SETMASK, &context.originalMask, nullptr);
  std::set_terminate(context.previousTerminate);
  context.fd = -1;
}

void Terminal::enterRawMode() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR | ICRNL | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(fd_, TCSADRAIN, &raw);
  context.rawMode = 1;
}

void Terminal::leaveRawMode() {
  if (!context.rawMode) return;
  ::tcsetattr(fd_, TCSADRAIN, quiet_ ? &between_ : &saved_);
  context.rawMode = 0;
}

void Terminal::keepQuietBetweenReplies() {
  between_ = saved_;
  between_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  between_.c_lflag |= NOFLSH;
  between_.c_cc[VMIN] = 1;
  between_.c_cc[VTIME] = 0;
  quiet_ = true;
  if (!context.rawMode) ::tcsetattr(fd_, TCSADRAIN, &between_);
}

int Terminal::takePendingSignal() {
  if (const int signal = takeCaughtSignal()) return signal;
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  for (int i = 0; i < signalCount; ++i) {
    if (!context.taken[i] || !sigismember(&pending, takenSignals[i])) continue;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, takenSignals[i]);
    const timespec now{0, 0};
    if (::sigtimedwait(&only, nullptr, &now) == takenSignals[i]) return takenSignals[i];
  }
  return 0;
}

TerminalInput Terminal::waitForInput(int timeoutMs) {
  for (;;) {
    if (const int signal = takeCaughtSignal()) {
      return {TerminalInput::Kind::signal, {}, signal};
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd_, &readable);
    timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    // The held-back signals can arrive only during this wait.
    const int ready = ::pselect(fd_ + 1, &readable, nullptr, nullptr,
                                timeoutMs < 0 ? nullptr : &timeout, &context.originalMask);
    if (ready > 0) return {TerminalInput::Kind::ready, {}, 0};
    if (ready == 0) return {TerminalInput::Kind::timedOut, {}, 0};
    if (errno != EINTR) return {TerminalInput::Kind::ended, {}, 0};
  }
}

TerminalInput Terminal::read(int timeoutMs) {
  for (;;) {
    TerminalInput input = waitForInput(timeoutMs);
    if (input.kind != TerminalInput::Kind::ready) return input;
    char buffer[4096];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count > 0) {
      input.kind = TerminalInput::Kind::bytes;
      input.bytes.assign(buffer, static_cast<std::size_t>(count));
      return input;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return {TerminalInput::Kind::ended, {}, 0};
  }
}

std::string Terminal::readAvailable() {
  std::string bytes;
  pollfd input{fd_, POLLIN, 0};
  while (::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) {
    char buffer[4096];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

int Terminal::windowWidth() const {
  winsize size{};
  if (::ioctl(fd_, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void Terminal::startNewLine() {
  const std::string_view bytes = control::lineEnd;
  while (::write(fd_, bytes.data(), bytes.size()) < 0 && errno == EINTR) {
  }
}

void Terminal::stopProgram() {
  const int i = indexOf(SIGTSTP);
  if (!context.taken[i]) return;
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &byDefault, nullptr);
  // The shell gets the terminal back as it was.
  if (quiet_ && !context.rawMode) ::tcsetattr(fd_, TCSADRAIN, &saved_);
  ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // the program stands still here until it is continued
  ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  installHandler(SIGTSTP);
}

void endBySignal(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace radiata
