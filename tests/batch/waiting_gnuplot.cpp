/*
 * Puts shell scripts into a tools folder as executables and builds the PATH entry under which a
 * started program finds them before the system's own.
 */
#include "tests/batch/waiting_gnuplot.h"

#include <cstdlib>
#include <filesystem>

namespace radiata::testing {

std::string writeTool(const ScratchDirectory& tools, const std::string& name,
                      const std::string& script) {
  const std::string path = tools.write(name, script);
  // Added to the mode the file already has; replacing the mode would leave a script that its
  // interpreter cannot read.
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  return path;
}

std::string writeWaitingGnuplot(const ScratchDirectory& tools) {
  // The number is written whole, under another name first, so that it is never read half-written.
  const std::string pidFile = tools.path("gnuplot.pid");
  // With exec, the sleep takes over the shell's process and so its number: a signal to the number
  // in the file ends the wait itself.
  writeTool(tools, "gnuplot",
            "#!/bin/sh\necho $$ > '" + pidFile + ".part' && mv '" + pidFile + ".part' '" + pidFile +
                "'\nexec sleep 600\n");
  return pidFile;
}

std::string pathWithToolsFirst(const ScratchDirectory& tools) {
  const char* path = std::getenv("PATH");
  return "PATH=" + tools.path("") + ":" + (path ? path : "/usr/bin:/bin");
}

}  // namespace radiata::testing
