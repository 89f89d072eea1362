// What must hold for a whole run of radiata-yield on any stand list and regime file: it ends with a
// message or a result, and an error leaves the output files as they were.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

// The line that parts the stand list from the regime file in one input: the stand list is the
// text before the first such line, the regime file the text after it. An input without it is a
// stand list alone, with an empty regime file.
inline constexpr std::string_view yieldRunMarker = "\n--regimes--\n";

// The first rule that a `radiata-yield run` on the stand list and regime file of `input` breaks,
// described; nothing when it keeps them all. The files are written to `directory`, which holds
// nothing else, with a yield table and a summary there from before. The input is read first as the
// program will read it: when it is bad, the run must end with status 1, that message alone on
// standard error, the two outputs untouched and no file left behind; when it is good, with status
// 0 or 2 (2 exactly when a summary row does not say "ok", each such run reported on standard
// error), one summary row per stand and regime in their order, and yield rows that belong to the
// runs in that order, the first of each run a start or a before row and its last at the summary's
// end age. Nothing is ever written to standard output. Good input that would make a long run (more
// than a few runs, or ages far past a rotation) is not run, so that every input stays quick.
std::optional<std::string> brokenYieldRunRule(std::string_view input,
                                              const std::filesystem::path& directory);

}  // namespace radiata::fuzz
