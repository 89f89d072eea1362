// Reading an input file whole.
#pragma once

#include <string>

namespace radiata {

// The contents of the file at `path`. Raises std::runtime_error naming the file and the reason
// ("stands.csv: cannot read: No such file or directory").
std::string readInputFile(const std::string& path);

}  // namespace radiata
