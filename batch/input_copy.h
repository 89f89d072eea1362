// A copy of an input that can be read only once (standard input, a pipe), kept in a temporary file
// so that the stand list can be read again from its start. The copy is checked to its last byte: a
// stand list cut short by a full disk would otherwise grow only some of its stands.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>

#include "batch/output_file.h"

namespace radiata {

// Adds `size` bytes at `data` to `copy`. Raises std::runtime_error when they are not all written:
// "cannot copy standard input to /tmp/.radiata-yield-input.12-1.tmp: No space left on device",
// `shownAs` naming what is copied.
void addToCopy(TemporaryFile& copy, const char* data, std::size_t size, const std::string& shownAs);

// Writes out and closes `copy`, raising std::runtime_error as addToCopy does.
void finishCopy(TemporaryFile& copy, const std::string& shownAs);

// A copy of all that `in` holds from where it stands, in a new temporary file named for `name`.
// Raises std::runtime_error "INPUT: cannot read" when `in` cannot be read, and as addToCopy does.
std::unique_ptr<TemporaryFile> copyOfInput(std::istream& in, const std::string& input,
                                           const std::string& name);

// How an input is named in a message about copying it: `-` is "standard input".
std::string copiedInputName(const std::string& path);

}  // namespace radiata
