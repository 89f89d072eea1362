/*
 * Reads a file's bytes unconverted to the end, turning a refused directory, failed open or failed
 * read into one exception with an errno reason.
 */
#include "text_encoding/input_text.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace radiata {

void cannotRead(const std::string& path, int reason) {
  throw std::runtime_error(path + ": cannot read" +
                           (reason != 0 ? ": " + std::generic_category().message(reason) : ""));
}

std::string remainingText(std::istream& in, const std::string& path) {
  std::string text;
  char buffer[1 << 16];
  while (in) {
    // Cleared so that an earlier call's error is not reported as this read's.
    errno = 0;
    in.read(buffer, sizeof buffer);
    if (in.bad()) cannotRead(path, errno);
    // The last read falls short and ends the loop: 70,000 bytes come as 65,536, then 4,464.
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

std::string fileTextAt(const std::string& path) {
  // A failed check counts as no directory, leaving the open to decide.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) cannotRead(path, EISDIR);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) cannotRead(path, errno);
  return remainingText(in, path);
}

}  // namespace radiata
