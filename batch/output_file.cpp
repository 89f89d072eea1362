#include "batch/output_file.h"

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
#include "yield_table/input_error.h"

namespace radiata {

namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& shownAs, int reason) {
  throw OutputError(shownAs.string() + ": cannot write: " +
                    std::generic_category().message(reason != 0 ? reason : EIO));
}

// Creates a file that did not exist before in `directory`, readable and writable as the user's
// umask allows, and returns its name; a failure is reported for `shownAs`.
std::filesystem::path createUniqueFile(const std::filesystem::path& directory,
                                       const std::string& name,
                                       const std::filesystem::path& shownAs) {
  const std::string stem = "." + name + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::filesystem::path path = directory / (stem + std::to_string(attempt) + ".tmp");
    Leftovers leftovers;
    errno = 0;
    if (std::FILE* created = std::fopen(path.c_str(), "wbx")) {  // x: only if it did not exist
      leftovers.addFile(path);
      std::fclose(created);
      return path;
    }
    if (errno != EEXIST) break;
  }
  cannotWrite(shownAs, errno);
}

void openFor(std::ofstream& stream, const std::filesystem::path& path,
             const std::filesystem::path& shownAs) {
  errno = 0;
  stream.open(path, std::ios::binary | std::ios::trunc);
  if (!stream) cannotWrite(shownAs, errno);
}

void closeFor(std::ofstream& stream, const std::filesystem::path& shownAs) {
  if (!stream.is_open()) return;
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
    : path_(createUniqueFile(directory, name, directory / name)) {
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

OutputFile::OutputFile(const std::filesystem::path& target) : target_(target), replaced_(target) {
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status(target, failed);
  if (std::filesystem::is_directory(status)) cannotWrite(target_, EISDIR);
  inPlace_ = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
  // A link to a file is followed, so that the file it names is replaced and the link stays.
  if (!inPlace_ && std::filesystem::is_symlink(target, failed)) {
    replaced_ = std::filesystem::weakly_canonical(target, failed);
    if (failed) cannotWrite(target_, failed.value());
  }
  written_ =
      inPlace_ ? target_
               : createUniqueFile(replaced_.parent_path(), replaced_.filename().string(), target_);
  try {
    openFor(stream_, written_, target_);
  } catch (...) {
    if (!inPlace_) removeQuietly(written_);
    throw;
  }
}

OutputFile::~OutputFile() {
  if (committed_ || inPlace_) return;
  if (stream_.is_open()) stream_.close();
  removeQuietly(written_);
}

std::optional<std::filesystem::path> OutputFile::replaced() const {
  if (inPlace_) return std::nullopt;
  return replaced_;
}

void OutputFile::write(std::string_view piece) {
  errno = 0;
  stream_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  if (!stream_) cannotWrite(target_, errno);
}

void OutputFile::finish() { closeFor(stream_, target_); }

void OutputFile::commit() {
  finish();
  if (!inPlace_) {
    Leftovers leftovers;
    std::error_code failed;
    std::filesystem::rename(written_, replaced_, failed);
    if (failed) cannotWrite(target_, failed.value());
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
