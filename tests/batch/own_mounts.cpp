/*
 * Runs a shell script in a mount namespace of its own, after a trial run has shown that one can be
 * made.
 */
#include "tests/batch/own_mounts.h"

namespace radiata::testing {

std::optional<ProgramRun> runWithOwnMounts(const ScratchDirectory& scratch,
                                           const std::string& script,
                                           const std::vector<std::string>& arguments) {
  const std::string unshare = "/usr/bin/unshare";
  // Tells a refused namespace from a script that fails.
  if (runProgram(scratch, unshare, {"--mount", "true"}).exitStatus != 0) return std::nullopt;
  // The last sh becomes $0, so the first of the arguments is $1 in the script.
  std::vector<std::string> command{"--mount", "--propagation", "private", "sh", "-c", script, "sh"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProgram(scratch, unshare, command);
}

}  // namespace radiata::testing
