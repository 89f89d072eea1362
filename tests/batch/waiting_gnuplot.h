// A gnuplot of the test's own, in a folder of tools put first on the PATH a started program is
// given: it writes its process number to a file and then waits to be ended (as `sleep`), so that
// a test can look at it, or stop the program, while the plot is being drawn.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/scratch_directory.h"

namespace radiata::testing {

// Writes `script` as the executable file `name` in `tools`; its path.
std::string writeTool(const ScratchDirectory& tools, const std::string& name,
                      const std::string& script);

// Writes the waiting gnuplot in `tools`; the file its process number will be in.
std::string writeWaitingGnuplot(const ScratchDirectory& tools);

// "PATH=" with `tools` first and this test's own PATH after it.
std::string pathWithToolsFirst(const ScratchDirectory& tools);

}  // namespace radiata::testing
