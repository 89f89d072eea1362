// What a run leaves behind if it is stopped part-way, and the stop by SIGINT, SIGTERM or SIGHUP
// that removes it: the temporary files that exist (the outputs' files beside their targets, the
// plot's data, the copy of a stand list read from a pipe) and gnuplot while it draws.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <mutex>

namespace radiata {

// The lock under which a temporary file is made and registered in one step, and removed or put in
// place and forgotten in one step (likewise gnuplot started and reaped), so that a stop sees each
// of them either registered or not there at all. It holds while this lives; one thread may hold it
// more than once, so that several outputs can be put in place under one hold.
class Leftovers {
 public:
  Leftovers();
  Leftovers(const Leftovers&) = delete;
  Leftovers& operator=(const Leftovers&) = delete;

  void addFile(const std::filesystem::path& path);
  void forgetFile(const std::filesystem::path& path);
  void addChild(pid_t pid);
  void forgetChild(pid_t pid);

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};

// Makes SIGINT, SIGTERM and SIGHUP (each one the program did not start with ignored) stop the
// program: gnuplot is ended, every registered file removed, and the program ends by that signal.
// Call on the main thread before any other thread starts.
void stopOnSignals();

}  // namespace radiata
