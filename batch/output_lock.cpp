/*
 * Opens the parent directory of each output, then takes an exclusive flock on each distinct one in
 * sorted order. All are opened before the first lock is taken, so one that cannot be opened raises
 * before any wait. The descriptors, repeats included, stay open until destruction.
 */
#include "batch/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>

namespace radiata {

namespace {

[[noreturn]] void cannotLock(const std::filesystem::path& directory, int reason) {
  throw std::runtime_error(directory.string() + ": cannot lock the outputs' directory: " +
                           std::generic_category().message(reason));
}

struct OpenDirectory {
  dev_t device;
  ino_t inode;
  int descriptor;
  std::filesystem::path path;
};

}  // namespace

OutputLock::OutputLock(std::span<const std::filesystem::path> outputs) {
  std::vector<OpenDirectory> directories;
  try {
    for (const std::filesystem::path& output : outputs) {
      std::filesystem::path directory = output.parent_path();
      if (directory.empty()) directory = ".";
      const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (descriptor < 0) cannotLock(directory, errno);
      // Recorded before fstat can fail, so that the handler below closes this one too.
      descriptors_.push_back(descriptor);
      struct stat status {};
      if (::fstat(descriptor, &status) != 0) cannotLock(directory, errno);
      // A flock belongs to the open file description, so locking a second open of one directory
      // would wait for ever on this process's own lock: for a/x.csv and a/y.csv only the first
      // descriptor is locked.
      const bool seen = std::any_of(directories.begin(), directories.end(), [&](const auto& d) {
        return d.device == status.st_dev && d.inode == status.st_ino;
      });
      if (!seen) directories.push_back({status.st_dev, status.st_ino, descriptor, directory});
    }
    std::sort(directories.begin(), directories.end(), [](const auto& a, const auto& b) {
      return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    for (const OpenDirectory& directory : directories) {
      while (::flock(directory.descriptor, LOCK_EX) != 0) {
        // A file system that keeps no such locks: the outputs go in place unlocked there rather
        // than the whole run being lost at its end.
        if (errno == ENOLCK || errno == EOPNOTSUPP) break;
        if (errno != EINTR) cannotLock(directory.path, errno);
      }
    }
  } catch (...) {
    // The destructor does not run when the constructor throws, so the descriptors are closed here,
    // which also releases locks already taken.
    for (const int descriptor : descriptors_) ::close(descriptor);
    throw;
  }
}

// Closing the descriptors gives the locks back.
OutputLock::~OutputLock() {
  for (const int descriptor : descriptors_) ::close(descriptor);
}

}  // namespace radiata
