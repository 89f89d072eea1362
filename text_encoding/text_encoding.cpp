/*
 * Checks text for UTF-8 on its raw bytes: a quick look at the first line for signs of UTF-16, a
 * scan for the index of the first bad byte, and a message that takes such an index.
 */
#include "text_encoding/text_encoding.h"

#include <utf8proc.h>

#include <cstdio>

namespace radiata {

bool looksLikeUtf16(std::string_view firstLine) {
  return firstLine.starts_with("\xFF\xFE") || firstLine.starts_with("\xFE\xFF") ||
         firstLine.find('\0') != std::string_view::npos;
}

std::optional<std::size_t> firstNonUtf8Byte(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (std::size_t k = 0; k < text.size();) {
    // Most text is ASCII, a byte a character.
    if (bytes[k] < 0x80) {
      ++k;
      continue;
    }
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + k, static_cast<utf8proc_ssize_t>(text.size() - k), &codePoint);
    // Here k still stands at the start of the bad sequence, as it moves on only past whole
    // characters.
    if (length <= 0) return k;
    k += static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

std::string nonUtf8Message(std::string_view line, std::size_t place) {
  char hex[8];
  // Through unsigned char, as a signed char of 0xE9 would widen to 0xFFFFFFE9.
  std::snprintf(hex, sizeof hex, "0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(line[place])));
  return "the line is not UTF-8 text (byte " + std::to_string(place + 1) + " is " + hex +
         "): save the file as UTF-8";
}

}  // namespace radiata
