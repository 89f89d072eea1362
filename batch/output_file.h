// Output files written under a temporary name, so that a file is replaced only when complete. Every
// temporary file is registered in Leftovers (batch/leftovers.h) while it exists.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace radiata {

// A file of its own in `directory` (a name of the form `.yield.csv.123-1.tmp` for the `name`
// yield.csv), open for writing and removed when this goes away.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& directory, const std::string& name);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::ofstream& stream() { return stream_; }

  // Closes the stream; raises std::runtime_error naming `shownAs` if anything written was lost.
  void close(const std::filesystem::path& shownAs);

 private:
  std::filesystem::path path_;
  std::ofstream stream_;
};

// An output file: written to a temporary file beside the target and renamed into place by
// commit(); the target is untouched, and the temporary file removed, if it is never committed.
// A target that exists and is not a regular file (/dev/null, a pipe) is written directly.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The target as the user named it, for messages.
  const std::filesystem::path& target() const { return target_; }
  std::ostream& stream() { return stream_; }
  // The file written until the commit, for a child process that writes it itself (the stream is
  // then left unused).
  const std::filesystem::path& writtenPath() const { return written_; }

  // Puts the complete file in place of the target. Raises std::runtime_error naming the target.
  void commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path replaced_;  // the file the rename replaces: the target, links followed
  std::filesystem::path written_;
  std::ofstream stream_;
  bool inPlace_ = false;
  bool committed_ = false;
};

}  // namespace radiata
