// The encoding of an input file's text: UTF-8 (a byte order mark allowed), and nothing else.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace radiata {

// Whether the first line of a file shows the file to be in UTF-16 (or UTF-32): it starts with a
// UTF-16 byte order mark, or holds a NUL byte, which no text in UTF-8 has.
bool looksLikeUtf16(std::string_view firstLine);

// The place in `text` of the first byte that does not belong to a well-formed UTF-8 character (an
// overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short); none for text that
// is all UTF-8.
std::optional<std::size_t> firstNonUtf8Byte(std::string_view text);

// What is wrong with a line whose byte at `place` (from 0) is not UTF-8: "the line is not UTF-8
// text (byte 4 is 0xE9): save the file as UTF-8".
std::string nonUtf8Message(std::string_view line, std::size_t place);

// The message for a file in UTF-16.
inline constexpr std::string_view utf16Message =
    "the file is in UTF-16 (or UTF-32): save it as UTF-8";

}  // namespace radiata
