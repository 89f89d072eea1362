#include "batch/input_file.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "batch/input_copy.h"
#include "batch/output_file.h"
#include "text_encoding/input_text.h"

namespace radiata {

namespace {

// Standard input read through to its end into a file of its own, which is removed again at once:
// the stream returned reads that file from its start. Opening /dev/stdin instead would open a pipe
// anew, and wait for a writer for ever once the one it had has gone.
std::ifstream openStandardInput(const std::string& path) {
  TemporaryFile copy(std::filesystem::temp_directory_path(), "radiata-yield-input");
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      cannotRead(path, errno);
    }
    addToCopy(copy, buffer, static_cast<std::size_t>(got), copiedInputName(path));
  }
  finishCopy(copy, copiedInputName(path));
  errno = 0;
  std::ifstream in(copy.path(), std::ios::binary);
  if (!in) cannotRead(path, errno);
  return in;
}

}  // namespace

bool canReadAgain(const std::string& path) {
  std::error_code ignored;
  return !isStandardInput(path) && std::filesystem::is_regular_file(path, ignored);
}

std::ifstream openInputFile(const std::string& path) {
  if (isStandardInput(path)) return openStandardInput(path);
  // A directory opens as a file but reads as nothing.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) cannotRead(path, EISDIR);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) cannotRead(path, errno);
  return in;
}

std::string readInputFile(const std::string& path) {
  if (!isStandardInput(path)) return fileTextAt(path);
  std::ifstream in = openInputFile(path);
  return remainingText(in, path);
}

}  // namespace radiata
