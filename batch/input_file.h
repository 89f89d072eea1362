// Opening and reading input files; the name `-` is standard input.
#pragma once

#include <fstream>
#include <string>

namespace radiata {

// Whether `path` names standard input.
inline bool isStandardInput(const std::string& path) { return path == "-"; }

// Whether the file at `path` can be read again from its start: a regular file, not standard input
// (which goes on from where it was, or cannot be read again at all).
bool canReadAgain(const std::string& path);

// The file at `path` (standard input for `-`), open for reading. Raises std::runtime_error naming
// the file and the reason ("stands.csv: cannot read: No such file or directory").
std::ifstream openInputFile(const std::string& path);

// The contents of the file at `path`. Raises std::runtime_error as openInputFile does.
std::string readInputFile(const std::string& path);

}  // namespace radiata
