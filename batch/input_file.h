// Opening and reading input files.
#pragma once

#include <fstream>
#include <string>

namespace radiata {

// The file at `path`, open for reading. Raises std::runtime_error naming the file and the reason
// ("stands.csv: cannot read: No such file or directory").
std::ifstream openInputFile(const std::string& path);

// The contents of the file at `path`. Raises std::runtime_error as openInputFile does.
std::string readInputFile(const std::string& path);

}  // namespace radiata
