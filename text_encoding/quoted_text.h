// Input text as a message quotes it: a cell, a stand id, a regime name or a key, between double
// quotes, shown so that it can neither cut the message short (a NUL) nor drive the terminal the
// message is shown on (an escape sequence), and cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace radiata {

// The most characters of the text a message shows; a longer text is cut there and ends in `…`.
inline constexpr std::size_t quotedTextLength = 60;

// `text` between double quotes, with each control character (C0, DEL and C1, and those that turn
// the direction of the text) and each byte that is not part of UTF-8 text written as `\x` and two
// hex digits of its bytes: `"a\x1b[2J"`, `"caf\xe9"`; and a backslash or a double quote after a
// backslash: `"C:\\data"`, `"12\""`.
std::string quotedText(std::string_view text);

}  // namespace radiata
