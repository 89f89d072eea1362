/*
 * Checks text for its encoding byte by byte and words the message for a line that fails, with
 * firstNonUtf8Byte's zero-based offset serving as nonUtf8Message's place.
 */
#include "batch/text_encoding.h"

#include <cstdio>

namespace radiata {

bool looksLikeUtf16(std::string_view firstLine) {
  // ASCII characters in UTF-16 carry a zero byte, which gives the encoding away without a byte
  // order mark.
  return firstLine.starts_with("\xFF\xFE") || firstLine.starts_with("\xFE\xFF") ||
         firstLine.find('\0') != std::string_view::npos;
}

std::optional<std::size_t> firstNonUtf8Byte(std::string_view text) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char lead = byte(k);
    if (lead < 0x80) {
      ++k;
      continue;
    }
    // The number of continuation bytes, and the range the second byte must lie in so that the
    // character is neither overlong, a surrogate, nor past U+10FFFF.
    std::size_t more = 0;
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the rejection.
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return k;
    }
    for (std::size_t j = 1; j <= more; ++j) {
      if (k + j >= text.size()) return k;
      const unsigned char next = byte(k + j);
      // The offset returned is the character's first byte, not the faulty one: 41 C3 28 gives 1.
      if (j == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return k;
    }
    k += more + 1;
  }
  return std::nullopt;
}

std::string nonUtf8Message(std::string_view line, std::size_t place) {
  char hex[8];
  // Without the unsigned char step a negative char would sign-extend, printing 0xFFFFFFE9 for 0xE9
  // and overrunning hex.
  std::snprintf(hex, sizeof hex, "0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(line[place])));
  return "the line is not UTF-8 text (byte " + std::to_string(place + 1) + " is " + hex +
         "): save the file as UTF-8";
}

}  // namespace radiata
