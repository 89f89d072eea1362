#include "text_encoding/quoted_text.h"

#include <utf8proc.h>

namespace radiata {

namespace {

void appendEscaped(std::string& shown, std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    shown += "\\x";
    shown += digits[byte >> 4];
    shown += digits[byte & 0xF];
  }
}

// A control character (C0, DEL and C1), or one that turns the direction of the text shown after it
// (the embeddings, overrides and isolates), which could make a message read other than it is.
bool isControl(utf8proc_int32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

std::string quotedText(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::string shown = "\"";
  std::size_t characters = 0;
  for (std::size_t k = 0; k < text.size(); ++characters) {
    if (characters == quotedTextLength) {
      shown += "\u2026";
      break;
    }
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + k, static_cast<utf8proc_ssize_t>(text.size() - k), &codePoint);
    if (length <= 0) {
      appendEscaped(shown, text.substr(k, 1));  // a byte that is not UTF-8, on its own
      ++k;
      continue;
    }
    const std::string_view character = text.substr(k, static_cast<std::size_t>(length));
    if (isControl(codePoint)) {
      appendEscaped(shown, character);
    } else if (codePoint == '\\' || codePoint == '"') {
      // Escaped too, so that what is shown reads back as one text: `\x1b` is four characters.
      shown += '\\';
      shown += character;
    } else {
      shown += character;
    }
    k += static_cast<std::size_t>(length);
  }
  return shown + "\"";
}

}  // namespace radiata
