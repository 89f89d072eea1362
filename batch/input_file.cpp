#include "batch/input_file.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace radiata {

namespace {

[[noreturn]] void cannotRead(const std::string& path, int reason) {
  throw std::runtime_error(path + ": cannot read" +
                           (reason != 0 ? ": " + std::generic_category().message(reason) : ""));
}

}  // namespace

std::ifstream openInputFile(const std::string& path) {
  // A directory opens as a file but reads as nothing.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) cannotRead(path, EISDIR);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) cannotRead(path, errno);
  return in;
}

std::string readInputFile(const std::string& path) {
  std::ifstream in = openInputFile(path);
  std::ostringstream text;
  errno = 0;
  text << in.rdbuf();
  // An empty file leaves the failbit set with nothing read; a read error sets the badbit.
  if (in.bad()) cannotRead(path, errno);
  return std::move(text).str();
}

}  // namespace radiata
