// An input file's whole text, read so that nothing is lost on the way, with the message that names
// the file and the reason when it cannot be read.
#pragma once

#include <istream>
#include <string>

namespace radiata {

// Raises std::runtime_error "PATH: cannot read: REASON" (the reason of errno `reason`, or none).
[[noreturn]] void cannotRead(const std::string& path, int reason);

// What is left to read of `in`, the file at `path`, a block at a time into a string of its own: a
// string stream would take a failure to grow (memory run out) for the end of the text, and give a
// file cut short. Raises as cannotRead does.
std::string remainingText(std::istream& in, const std::string& path);

// The whole text of the file at `path` (a directory is refused: it opens as a file but reads as
// nothing). Raises as cannotRead does.
std::string fileTextAt(const std::string& path);

}  // namespace radiata
