// Running gnuplot as a child process.
#pragma once

#include <functional>
#include <string_view>

namespace radiata {

// Runs `gnuplot` from the PATH with `script` on its standard input, hands what it writes to its
// standard output (the image, for a script that names no output file) to `image` piece by piece
// as it comes, and waits for it. gnuplot has no descriptor of this program's but its standard
// input, output and error. Raises std::runtime_error when there is no gnuplot on the PATH or when
// it does not end successfully; an exception from `image` ends gnuplot, which is waited for, and
// is raised again.
void runGnuplot(std::string_view script, const std::function<void(std::string_view)>& image);

}  // namespace radiata
