#include "batch/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "batch/leftovers.h"
#include "batch/output_place.h"
#include "yield_table/input_error.h"

namespace radiata {

namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& shownAs, int reason) {
  throw OutputError(shownAs.string() + ": cannot write: " +
                    std::generic_category().message(reason != 0 ? reason : EIO));
}

// A file made for this run alone, open for writing.
struct UniqueFile {
  std::filesystem::path path;
  int descriptor;
};

// Creates a file that did not exist before in `directory`, readable and writable as the user's
// umask allows, its descriptor closed on exec; a failure is reported for `shownAs`.
UniqueFile createUniqueFile(const std::filesystem::path& directory, const std::string& name,
                            const std::filesystem::path& shownAs) {
  const std::string stem = "." + name + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::filesystem::path path = directory / (stem + std::to_string(attempt) + ".tmp");
    Leftovers leftovers;
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor >= 0) {
      leftovers.addFile(path);
      return {path, descriptor};
    }
    if (errno != EEXIST) break;
  }
  cannotWrite(shownAs, errno);
}

// The file's path, its descriptor closed, for a file written through a stream of its own.
std::filesystem::path closed(const UniqueFile& file) {
  ::close(file.descriptor);
  return file.path;
}

void openFor(std::ofstream& stream, const std::filesystem::path& path,
             const std::filesystem::path& shownAs) {
  errno = 0;
  stream.open(path, std::ios::binary | std::ios::trunc);
  if (!stream) cannotWrite(shownAs, errno);
}

void closeFor(std::ofstream& stream, const std::filesystem::path& shownAs) {
  if (!stream.is_open()) return;
  // Closing flushes the buffer, so a full disk may show only here. A failure of an earlier write
  // is still set on the stream and is reported too.
  errno = 0;
  stream.close();
  if (!stream) cannotWrite(shownAs, errno);
}

// Removes a temporary file.
void removeQuietly(const std::filesystem::path& path) {
  Leftovers leftovers;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  leftovers.forgetFile(path);
}

// Gives the file written in place of an existing file the file's mode, and its owner and group as
// far as this user may (a file of another's, in a directory this user may write, becomes this
// user's), so that replacing an output keeps who may read it. The owner goes first: a change of
// owner clears the set-user-ID bits that the mode then sets.
void keepKindOf(const std::filesystem::path& replaced, int descriptor,
                const std::filesystem::path& target) {
  struct stat status {};
  if (::stat(replaced.c_str(), &status) != 0) return;  // a new file, as the umask makes it
  if (::fchown(descriptor, status.st_uid, status.st_gid) != 0 && errno != EPERM) {
    cannotWrite(target, errno);
  }
  if (::fchmod(descriptor, status.st_mode & 07777) != 0) cannotWrite(target, errno);
}

// A file's device and inode, links followed; none for a file that is not there or a character
// device.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const NamedFile& file) {
  struct stat status {};
  const int found =
      file.path.empty() ? ::fstat(file.descriptor, &status) : ::stat(file.path.c_str(), &status);
  if (found != 0 || S_ISCHR(status.st_mode)) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

// Where an output lands: its absolute path with links and `.` and `..` resolved as far as it
// exists; none for a character device.
std::optional<std::filesystem::path> placeOf(const NamedFile& output) {
  if (output.path.empty()) return std::nullopt;
  std::error_code failed;
  if (std::filesystem::is_character_file(output.path, failed)) return std::nullopt;
  std::filesystem::path place =
      std::filesystem::weakly_canonical(std::filesystem::absolute(output.path, failed), failed);
  if (failed) place = std::filesystem::absolute(output.path, failed).lexically_normal();
  return place;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& directory, const std::string& name)
    : path_(closed(createUniqueFile(directory, name, directory / name))) {
  try {
    openFor(stream_, path_, directory / name);
  } catch (...) {
    removeQuietly(path_);
    throw;
  }
}

TemporaryFile::~TemporaryFile() {
  if (stream_.is_open()) stream_.close();
  removeQuietly(path_);
}

void TemporaryFile::close(const std::filesystem::path& shownAs) { closeFor(stream_, shownAs); }

OutputFile::OutputFile(const std::filesystem::path& target) : target_(target), stream_(&buffer_) {
  const OutputPlace place = outputPlaceOf(target);
  switch (place.kind) {
    case OutputPlace::Kind::descriptor:
      // A descriptor of its own on the same open file, so that the output goes on where the file
      // is (after what the shell wrote before, or at the end of a file opened to append).
      descriptor_ = ::fcntl(place.descriptor, F_DUPFD_CLOEXEC, 0);
      break;
    case OutputPlace::Kind::stream:
      // Opened without truncating: what it is stays what it is.
      descriptor_ = ::open(place.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      break;
    case OutputPlace::Kind::replaced: {
      replaced_ = place.path;
      std::filesystem::path directory = replaced_.parent_path();
      if (directory.empty()) directory = ".";
      const UniqueFile made = createUniqueFile(directory, replaced_.filename().string(), target_);
      written_ = made.path;
      descriptor_ = made.descriptor;
      try {
        keepKindOf(replaced_, descriptor_, target_);
      } catch (...) {
        ::close(descriptor_);
        removeQuietly(written_);
        throw;
      }
      break;
    }
  }
  if (descriptor_ < 0) cannotWrite(target_, errno);
  buffer_.setDescriptor(descriptor_);
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!written_.empty() && !committed_) removeQuietly(written_);
}

std::optional<std::filesystem::path> OutputFile::replaced() const {
  if (written_.empty()) return std::nullopt;
  return replaced_;
}

bool OutputFile::isTerminal() const {
  return written_.empty() && descriptor_ >= 0 && ::isatty(descriptor_) == 1;
}

void OutputFile::write(std::string_view piece) {
  stream_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  check();
}

void OutputFile::check() const {
  if (!stream_) cannotWrite(target_, buffer_.failure());
}

void OutputFile::finish() {
  if (descriptor_ < 0) return;
  stream_.flush();
  check();
  const int descriptor = descriptor_;
  descriptor_ = -1;
  // A file system that writes late (NFS) reports a lost write at the close.
  if (::close(descriptor) != 0 && errno != EINTR) cannotWrite(target_, errno);
}

void OutputFile::commit() {
  finish();
  if (!written_.empty()) {
    Leftovers leftovers;
    if (::rename(written_.c_str(), replaced_.c_str()) != 0) cannotWrite(target_, errno);
    leftovers.forgetFile(written_);
  }
  committed_ = true;
}

void checkOutputsApart(std::span<const NamedFile> inputs, std::span<const NamedFile> outputs) {
  std::vector<std::optional<FileIdentity>> inputIdentities;
  for (const NamedFile& input : inputs) inputIdentities.push_back(identityOf(input));
  std::vector<std::optional<FileIdentity>> identities;
  std::vector<std::optional<std::filesystem::path>> places;
  for (const NamedFile& output : outputs) {
    const std::optional<FileIdentity> identity = identityOf(output);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (identity && identity == inputIdentities[i]) {
        throw InputError(output.shown + " is " + inputs[i].shown);
      }
    }
    const std::optional<std::filesystem::path> place = placeOf(output);
    for (std::size_t i = 0; i < identities.size(); ++i) {
      if ((identity && identity == identities[i]) || (place && place == places[i])) {
        throw InputError(output.shown + " is the same file as " + outputs[i].shown);
      }
    }
    identities.push_back(identity);
    places.push_back(place);
  }
}

}  // namespace radiata
