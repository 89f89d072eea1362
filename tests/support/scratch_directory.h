// A directory of its own in the temporary directory for the files of one test, removed with all
// it holds when it goes, however the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace radiata::testing {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The path of `name` in the directory.
  std::string path(const std::string& name) const;
  // Writes `contents` to `name` and gives its path.
  std::string write(const std::string& name, const std::string& contents) const;
  // Makes the directory `name` in the directory and gives its path.
  std::string makeDirectory(const std::string& name) const;
  // The names of the files in the directory, in order.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path directory_;
};

// The whole contents of a file; throws std::runtime_error when it cannot be read.
std::string fileText(const std::string& path);

}  // namespace radiata::testing
