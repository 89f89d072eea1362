// A one-line count of the runs written, kept up to date on a terminal during a long run.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace radiata {

class ProgressLine {
 public:
  // Shows nothing unless `shown`: standard error is a terminal and the run is long.
  ProgressLine(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
  ~ProgressLine() { clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows `done` of `total`, at most a few times a second, and always the last.
  void show(std::size_t done, std::size_t total);
  // Removes the line, so that a message or the shell's prompt starts at the left.
  void clear();

 private:
  std::ostream& out_;
  bool shown_;
  std::size_t width_ = 0;  // characters on the line now
  std::chrono::steady_clock::time_point lastShown_{};
};

// Whether a run of `runs` runs shows its progress on standard error: when that is a terminal and
// the run is long, but not when a table is written to a terminal (`tableOnTerminal`), where the
// line would break into its rows on the screen.
bool showsProgress(std::size_t runs, bool tableOnTerminal);

}  // namespace radiata
