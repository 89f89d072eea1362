// Running gnuplot as a child process.
#pragma once

#include <string_view>

namespace radiata {

// Runs `gnuplot` from the PATH with `script` on its standard input and waits for it. Raises
// std::runtime_error when there is no gnuplot on the PATH or when it does not end successfully.
void runGnuplot(std::string_view script);

}  // namespace radiata
