// The check, before the regime file is parsed, that no key or table header in it has more parts
// than a regime file can use: the parser follows each part of a dotted key (`a.b.c = 1`) and of a
// table header (`[a.b.c]`) one call deeper, so that a key of many thousand parts would overflow its
// stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace radiata {

// The most parts a dotted key or a table header of a regime file may have. A regime file needs 2
// (`[[regime.thinning]]`); arrays and inline tables are held to 256 levels by the parser itself.
inline constexpr std::size_t maxKeyParts = 64;

// Raises InputError for the first key or table header of `text` with more than maxKeyParts parts,
// naming the file and line the key starts on: `regimes.toml:3: a key of 50000 parts: at most 64
// are read`. The text is read lexically: dots within quoted keys, strings and comments separate
// nothing, and a value's dots (a float, a time) are not a key's.
void checkKeyParts(std::string_view text, std::string_view fileName);

}  // namespace radiata
