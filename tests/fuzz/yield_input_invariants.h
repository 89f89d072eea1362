// What must hold for any text given to radiata-yield as its stand list or its regime file: the
// reader ends, and either returns what it read, every stand or regime one the model accepts, or
// raises an InputError that says where in the file the fault is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

// The file names the readers are given, and so the start of each of their messages.
inline constexpr std::string_view fuzzStandListName = "stands.csv";
inline constexpr std::string_view fuzzRegimeFileName = "regimes.toml";

// The first rule that reading `text` as a stand list breaks, described; nothing when it keeps them
// all. Every stand read has an identifier and passes checkStand; a fault raises an InputError whose
// message is "stands.csv: no header row" or starts "stands.csv:N: ", N a line of the text (from 1,
// lines ended by line feeds) followed by what is wrong.
std::optional<std::string> brokenStandListRule(std::string_view text);

// The first rule that reading `text` as a regime file breaks, described; nothing when it keeps them
// all. At least one regime is read and each passes checkRegime; a fault raises an InputError whose
// message is "regimes.toml: no [[regime]] table" or starts "regimes.toml:L:C: ", L a line of the
// text and C a column (both from 1) followed by what is wrong.
std::optional<std::string> brokenRegimeFileRule(std::string_view text);

}  // namespace radiata::fuzz
