// The terminal itself: the control sequences the program sends, and the terminal's settings,
// saved at start, switched to raw mode while a reply is typed and given back on every way out,
// with the signals that must give them back too. Nothing else in the program sends a control
// sequence or touches the terminal's settings; the keys a terminal sends are decoded in
// key_decoder.h.
//
// Control sequences sent (ESC is byte 27, CSI is ESC [):
//   BEL      byte 7          the beep
//   CR       byte 13         carriage return: to column 1 of the cursor's line
//   LF       byte 10         line feed: down one line, scrolling the screen at its last line
//   CUU      CSI n A         cursor up n lines
//   CUD      CSI n B         cursor down n lines
//   CUF      CSI n C         cursor forward n columns
//   CUP      CSI H           cursor to line 1, column 1
//   ED       CSI 2 J         erase the whole screen
//   DECAWM   CSI ? 7 l       automatic wrap at the right margin off
//            CSI ? 7 h       automatic wrap at the right margin on (the terminal's usual state)
//   SGR      CSI 7 m         inverse video (how a control character in a reply is shown)
//            CSI 27 m        inverse video off
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace radiata {

namespace control {

inline constexpr std::string_view bell = "\a";
inline constexpr std::string_view lineEnd = "\r\n";
inline constexpr std::string_view carriageReturn = "\r";
// Clears the whole screen and puts the cursor at line 1, column 1.
inline constexpr std::string_view clearScreen = "\x1b[H\x1b[2J";
inline constexpr std::string_view autowrapOff = "\x1b[?7l";
inline constexpr std::string_view autowrapOn = "\x1b[?7h";

// Cursor movements by n (n ≥ 1: a count of 0 would move by one).
std::string cursorUp(int n);
std::string cursorDown(int n);
std::string cursorForward(int n);

// A character shown in inverse video.
std::string inverse(std::string_view character);

}  // namespace control

// What waiting for input gave.
struct TerminalInput {
  enum class Kind { bytes, ready, timedOut, ended, signal };
  Kind kind = Kind::ended;
  std::string bytes;  // for bytes
  int signal = 0;     // for signal: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP or SIGCONT
};

// The terminal on one file descriptor, for the life of the program. Its constructor saves the
// terminal's settings and takes over the signals that must not leave the terminal in raw mode:
// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE, and, when `stopsInRawMode`, SIGTSTP and SIGCONT
// (signals ignored at start stay ignored). These signals are held back and arrive only while
// `read` or `waitForInput` waits, as a TerminalInput of kind signal; their handlers only give the
// saved settings back and note the signal. While it exists, a std::terminate (an exception that
// cannot unwind) gives the saved settings back too before the program aborts. The destructor gives
// back the settings, the signal actions, the signal mask and the terminate handler. One Terminal
// exists at a time.
class Terminal {
 public:
  Terminal(int fd, bool stopsInRawMode);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Raw mode: bytes as typed, one at a time, no echo, no signal keys, no flow control. The
  // switches wait for output to drain and keep typed-ahead input.
  void enterRawMode();
  void leaveRawMode();

  // Between replies, with the output on the screen: keys typed ahead are neither echoed nor
  // line-edited by the terminal, so that they stay out of the table and wait for the line editor;
  // the signal keys still work, and a break no longer discards the output the terminal has queued.
  // Raw mode, when it is left, comes back to this; the saved settings are given back at the end
  // and while the program is stopped, and this is called again once it is continued.
  void keepQuietBetweenReplies();

  // A signal that has arrived and is held back, taken without waiting; 0 when there is none. For
  // output between replies, which no wait for input interrupts.
  int takePendingSignal();

  // Waits for input, at most `timeoutMs` milliseconds (forever when negative), and reads what is
  // there. A signal that arrived is reported before any input.
  TerminalInput read(int timeoutMs = -1);

  // Waits as `read` does, but reads nothing: kind ready when input can be read.
  TerminalInput waitForInput(int timeoutMs = -1);

  // The bytes that have arrived already, without waiting; signals stay held back.
  std::string readAvailable();

  // The width of the terminal's window in columns, as it is now; 0 when it is not known.
  int windowWidth() const;

  // Writes a line end to the terminal itself: after the terminal's own echo, which the program's
  // output (a file or pipe) does not follow, the cursor then stands at the start of a line.
  void startNewLine();

  // Stops the program as SIGTSTP does by default (raw mode is already left); returns once the
  // program is continued, and SIGCONT then arrives through `read`.
  void stopProgram();

 private:
  int fd_;
  termios saved_{};
  termios between_{};   // the settings between replies, once keepQuietBetweenReplies is called
  bool quiet_ = false;  // whether it has been
};

// Ends the program by the signal's default action, so that its parent sees how it ended. Call it
// only after the Terminal is gone.
[[noreturn]] void endBySignal(int signal);

}  // namespace radiata
