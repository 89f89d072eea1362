#include "batch/output_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "batch/output_file.h"

namespace radiata {

namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& target, int reason) {
  throw OutputError(target.string() + ": cannot write: " + std::generic_category().message(reason));
}

// The descriptor a path names by number: /dev/fd/N, or /proc/self/fd/N and the like.
std::optional<int> descriptorNamedBy(const std::filesystem::path& path) {
  std::error_code failed;
  const std::string whole = std::filesystem::absolute(path, failed).lexically_normal().string();
  const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(ownProcess)}) {
    if (!std::string_view(whole).starts_with(folder)) continue;
    const std::string_view number = std::string_view(whole).substr(folder.size());
    int descriptor = -1;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (error == std::errc() && end == number.data() + number.size() && !number.empty()) {
      return descriptor;
    }
  }
  return std::nullopt;
}

// Whether a file is mounted at `path` (a bind mount of a file, as a container has for its
// settings): the kernel says so where it can, and otherwise a file on another device than its
// directory is one.
bool isMountPoint(const std::filesystem::path& path, const struct stat& status) {
  struct statx extended {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &extended) == 0 &&
      (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  std::filesystem::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  struct stat above {};
  return ::stat(directory.c_str(), &above) == 0 && above.st_dev != status.st_dev;
}

}  // namespace

OutputPlace outputPlaceOf(const std::filesystem::path& target) {
  std::filesystem::path path = target;
  for (int links = 0; links <= 40; ++links) {
    if (const std::optional<int> descriptor = descriptorNamedBy(path)) {
      return {OutputPlace::Kind::descriptor, path, *descriptor};
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      // Nothing there: the file is made (the directory's own faults are found as it is made).
      return {OutputPlace::Kind::replaced, path, -1};
    }
    if (S_ISLNK(status.st_mode)) {
      std::error_code failed;
      const std::filesystem::path link = std::filesystem::read_symlink(path, failed);
      if (failed) cannotWrite(target, failed.value());
      path = link.is_absolute() ? link : path.parent_path() / link;
      continue;
    }
    if (S_ISDIR(status.st_mode)) cannotWrite(target, EISDIR);
    if (S_ISREG(status.st_mode)) {
      if (isMountPoint(path, status)) {
        throw OutputError(target.string() +
                          ": cannot write: a file mounted there, which a rename cannot replace");
      }
      return {OutputPlace::Kind::replaced, path, -1};
    }
    return {OutputPlace::Kind::stream, path, -1};
  }
  cannotWrite(target, ELOOP);
}

}  // namespace radiata
