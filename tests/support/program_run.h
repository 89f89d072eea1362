// Runs a program as a script would: no shell, its standard input read from a file, its standard
// output and standard error written to files (or its output to a place of the test's choosing),
// and its exit status once it has ended.
#pragma once

#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace radiata::testing {

struct ProgramRun {
  int exitStatus = -1;  // -1 when it did not end by itself
  std::string out;
  std::string err;
  std::string problem;  // why the run has no exit status: it could not start, or was stopped
};

// Where the standard output goes, when not to a file that `out` is read from.
struct OutputPlace {
  std::string path;     // a file or device to write to, such as /dev/full
  bool closed = false;  // no standard output at all
};

// Runs `program` with `arguments`, its standard input the text `input`. The files it needs go in
// `scratch`. A run that takes longer than a minute is stopped.
ProgramRun runProgram(const ScratchDirectory& scratch, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input = "",
                      const OutputPlace& output = {});

}  // namespace radiata::testing
