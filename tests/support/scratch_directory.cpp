/*
 * Owns a uniquely named temporary directory for as long as the object lives, and builds, writes
 * and lists entries in it. The paths handed out are plain strings, so they must not be used after
 * the object is gone.
 */
#include "tests/support/scratch_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace radiata::testing {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "radiata-yield-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  directory_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // The overload taking an error code reports failure without throwing, which would end the
  // program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string ScratchDirectory::path(const std::string& name) const {
  return (directory_ / name).string();
}

std::string ScratchDirectory::write(const std::string& name, const std::string& contents) const {
  const std::string file = path(name);
  std::ofstream out(file, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

std::string ScratchDirectory::makeDirectory(const std::string& name) const {
  const std::string directory = path(name);
  std::filesystem::create_directory(directory);
  return directory;
}

std::vector<std::string> ScratchDirectory::names() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    found.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order; sorting lets tests compare the list directly.
  std::sort(found.begin(), found.end());
  return found;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  // An empty file makes this insertion set failbit on text, but the result is still an empty
  // string.
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace radiata::testing
