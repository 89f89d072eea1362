// Where an output goes, found from its path before anything is written: a file replaced by
// rename, something written as a stream (a terminal, a pipe, a device), or a descriptor the
// program already holds, named by a path such as /dev/stdout or /dev/fd/3.
#pragma once

#include <filesystem>

namespace radiata {

struct OutputPlace {
  enum class Kind {
    replaced,    // a regular file, or none yet: `path` is the file the rename replaces or makes
    stream,      // something that exists and is not a regular file: `path` is opened for writing
    descriptor,  // a descriptor of the program's own: `descriptor` is written
  };
  Kind kind = Kind::replaced;
  std::filesystem::path path;
  int descriptor = -1;
};

// Follows symbolic links one at a time from `target`, so that a link to a file replaces the file
// and keeps the link, a link that names no file yet makes that file, and a link to a descriptor of
// the program (/dev/stdout is one) is found as that descriptor: reopening it by path would start
// at its beginning, and a rename would replace what it names (a shell's log) by the output alone.
// Raises OutputError naming the target for a directory or a loop of links.
OutputPlace outputPlaceOf(const std::filesystem::path& target);

}  // namespace radiata
