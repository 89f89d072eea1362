// The `run` and `grid` commands: all input read and checked, then the yield table, summary and plot
// written, each file replaced only when complete.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace radiata {

struct YieldRequest {
  // The stands: a stand list's file, or when that is empty the grid of site indexes
  // ("FROM:TO:STEP") and stockings ("500,1000").
  std::string standsFile;
  std::optional<char> standsSeparator;  // none: the one the stand list's header shows
  bool skipBadStands = false;           // leave out a stand list's bad rows, reporting each
  std::string siteIndexes;
  std::string stockings;
  std::string regimesFile;
  std::string yieldFile;    // empty: the yield table goes to `out`
  std::string summaryFile;  // empty: no summary
  std::string plotFile;     // empty: no plot
  unsigned jobs = 1;
  // Whether the run ends with a line on `err` that counts the runs completed and stopped (and the
  // stands skipped, when bad rows are skipped).
  bool closingLine = false;
  // Whether a run whose standard output's reader has gone ends by SIGPIPE, without a message,
  // rather than with the failure reported (SIGPIPE was at its default; batch/broken_pipe.h).
  bool endByBrokenPipe = false;
};

namespace exit_status {
inline constexpr int ok = 0;             // every stand ran under every regime to its end
inline constexpr int failed = 1;         // bad input, or an output that could not be written
inline constexpr int runsStopped = 2;    // some runs stopped early; the output has the rest
inline constexpr int standsSkipped = 2;  // some bad stands were left out; the output has the rest
}  // namespace exit_status

// Carries out the request, writing the yield table to `out` when it has no file and every message
// to `err` (each starting with the program's name), and returns the exit status. Nothing is written
// unless all the input is good.
int runYieldRequest(const YieldRequest& request, std::ostream& out, std::ostream& err);

inline constexpr const char* programName = "radiata-yield";

}  // namespace radiata
