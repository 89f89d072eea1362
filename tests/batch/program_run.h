// Runs a program as a script would: no shell, its standard input read from a file, its standard
// output and standard error written to files, and its exit status once it has ended.
#pragma once

#include <string>
#include <vector>

#include "scratch_directory.h"

namespace radiata::testing {

inline const std::string yieldProgram = RADIATA_YIELD_EXECUTABLE;
inline const std::string interactiveProgram = RADIATA_EXECUTABLE;

struct ProgramRun {
  int exitStatus = -1;  // -1 when it did not end by itself
  std::string out;
  std::string err;
  std::string problem;  // why the run has no exit status: it could not start, or was stopped
};

// Runs `program` with `arguments`, its standard input the text `input`. The files it needs go in
// `scratch`. A run that takes longer than a minute is stopped.
ProgramRun runProgram(const ScratchDirectory& scratch, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace radiata::testing
