// A shell script run in a mount namespace of its own, so that what it mounts (a small file system,
// a file bound over another) is gone when it ends, whatever becomes of the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {

// Runs `script` by /bin/sh with `arguments` as "$1", "$2" and so on, in a mount namespace of its
// own; none where no such namespace may be made (mounting needs root).
std::optional<ProgramRun> runWithOwnMounts(const ScratchDirectory& scratch,
                                           const std::string& script,
                                           const std::vector<std::string>& arguments);

}  // namespace radiata::testing
