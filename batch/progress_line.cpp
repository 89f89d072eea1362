/*
 * Redraws one line in place: a carriage return goes back to its start, and `width_` remembers how
 * many characters must be covered or blanked the next time.
 */
#include "batch/progress_line.h"

#include <unistd.h>

#include <string>

namespace radiata {

namespace {

// Runs below this many finish too quickly for a count to help.
constexpr std::size_t longRun = 300;
constexpr std::chrono::milliseconds interval{100};

}  // namespace

void ProgressLine::show(std::size_t done, std::size_t total) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // The last count passes even within the interval, so the line never stops short of the total.
  if (done != total && now - lastShown_ < interval) return;
  lastShown_ = now;
  const std::string text =
      std::to_string(done) + " of " + std::to_string(total) + " stand and regime runs";
  out_ << '\r' << text;
  if (text.size() < width_) out_ << std::string(width_ - text.size(), ' ');
  out_ << std::flush;
  width_ = text.size();
}

void ProgressLine::clear() {
  // A zero width means nothing is on the line, so the destructor's call after an earlier clear()
  // writes nothing.
  if (!shown_ || width_ == 0) return;
  out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

bool showsProgress(std::size_t runs, bool tableOnTerminal) {
  return runs > longRun && !tableOnTerminal && ::isatty(STDERR_FILENO) == 1;
}

}  // namespace radiata
