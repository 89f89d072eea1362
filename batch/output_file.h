// Output files written under a temporary name, so that a file is replaced only when complete (an
// output that is not a regular file is written as a stream instead), and the check that no output
// is an input or another output. Every temporary file is registered in
// Leftovers (batch/leftovers.h) while it exists.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "batch/descriptor_stream.h"

namespace radiata {

// An output that cannot be written: its path and the reason.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

// An output: written to a temporary file beside the file it replaces and renamed into place by
// commit(); the target is untouched, and the temporary file removed, if it is never committed.
// An output that is not a regular file or a path to one (a terminal, a pipe, a device, a
// descriptor named as /dev/stdout or /dev/fd/N) is written as a stream to what it names, as the
// run goes, and never renamed over (batch/output_place.h).
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The target as the user named it, for messages.
  const std::filesystem::path& target() const { return target_; }
  std::ostream& stream() { return stream_; }
  // Writes `piece` to the stream, raising OutputError at once if it cannot be written.
  void write(std::string_view piece);
  // Raises OutputError, with the target and the reason, once a write to the stream has failed.
  void check() const;

  // The file the commit replaces (the target, links followed), when the output is written under a
  // temporary name; none when it is written as a stream.
  std::optional<std::filesystem::path> replaced() const;
  // Whether the output is written as a stream to a terminal.
  bool isTerminal() const;

  // Writes out all the stream holds and closes the file written, checking that all of it was
  // written. Raises OutputError naming the target.
  void finish();
  // Puts the finished file in place of the target. Raises OutputError naming the target.
  void commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path replaced_;  // the file the rename replaces: empty for a stream
  std::filesystem::path written_;   // the temporary file: empty for a stream
  int descriptor_ = -1;
  DescriptorBuffer buffer_;
  std::ostream stream_;
  bool committed_ = false;
};

// A file a run reads or writes, as a message names it ("-o my.csv", "the stand list my.csv").
struct NamedFile {
  std::string shown;
  std::filesystem::path path;  // empty: the file open as `descriptor` (standard input or output)
  int descriptor = -1;
};

// Raises InputError, naming both, when an output is the same file as an input (the same device
// and inode, found through any link or path) or as another output (the same absolute path once
// `.`, `..` and links are resolved, or the same device and inode). An output that does not exist
// yet cannot be an input. Character devices are left out: /dev/null or a terminal may take several
// outputs, and writing one changes nothing that another name for it holds.
void checkOutputsApart(std::span<const NamedFile> inputs, std::span<const NamedFile> outputs);

}  // namespace radiata
