#include "batch/input_copy.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "batch/input_file.h"

namespace radiata {

namespace {

[[noreturn]] void cannotCopy(const TemporaryFile& copy, const std::string& shownAs, int reason) {
  throw std::runtime_error("cannot copy " + shownAs + " to " + copy.path().string() + ": " +
                           std::generic_category().message(reason != 0 ? reason : EIO));
}

}  // namespace

std::string copiedInputName(const std::string& path) {
  return isStandardInput(path) ? "standard input" : path;
}

void addToCopy(TemporaryFile& copy, const char* data, std::size_t size,
               const std::string& shownAs) {
  errno = 0;
  copy.stream().write(data, static_cast<std::streamsize>(size));
  if (!copy.stream()) cannotCopy(copy, shownAs, errno);
}

void finishCopy(TemporaryFile& copy, const std::string& shownAs) {
  // The last bytes are still in the stream's buffer until it is flushed; a failure then is the
  // copy's, reported as such rather than as a file that cannot be written.
  errno = 0;
  copy.stream().flush();
  if (!copy.stream()) cannotCopy(copy, shownAs, errno);
  try {
    copy.close(copy.path());
  } catch (const std::runtime_error&) {
    cannotCopy(copy, shownAs, errno);
  }
}

std::unique_ptr<TemporaryFile> copyOfInput(std::istream& in, const std::string& input,
                                           const std::string& name) {
  auto copy = std::make_unique<TemporaryFile>(std::filesystem::temp_directory_path(), name);
  const std::string shownAs = copiedInputName(input);
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.bad()) throw std::runtime_error(input + ": cannot read");
    addToCopy(*copy, buffer, static_cast<std::size_t>(in.gcount()), shownAs);
  }
  finishCopy(*copy, shownAs);
  return copy;
}

}  // namespace radiata
