// The lock under which a run puts its outputs in place, so that two runs writing the same outputs
// put them in place one after the other and the files that end up there all come from one run.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace radiata {

// An advisory lock (flock, exclusive) on each directory that receives an output, held while this
// lives. A directory is the one place every run replacing a file in it can find without leaving
// anything of its own there: a lock file beside the outputs would stay behind after the run, and
// the outputs themselves are the files being replaced, so a lock on one would be lost with it.
// The directories are locked in the order of their device and inode, the same in every run, so
// that two runs with outputs in the same directories never each wait for the other. A process that
// ends for any reason gives its locks back.
class OutputLock {
 public:
  // Waits until every directory of `outputs` (the files the outputs replace) is locked. Raises
  // std::runtime_error naming the directory when one cannot be opened or locked.
  explicit OutputLock(std::span<const std::filesystem::path> outputs);
  ~OutputLock();
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

 private:
  std::vector<int> descriptors_;
};

}  // namespace radiata
