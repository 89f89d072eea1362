#include "tests/support/character_widths.h"

#include <algorithm>
#include <iterator>

#include "terminal/character_width.h"

namespace radiata::testing {
namespace {

struct WidthRun {
  char32_t first, last;
  int columns;  // -1: unassigned
};

#include "tests/support/character_widths_table.inc"

// The code point of one whole UTF-8 character; nothing for malformed bytes (a lead byte without
// its continuation bytes, an overlong form, a surrogate, beyond U+10FFFF) and for more than one
// character.
std::optional<char32_t> codePointOf(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    length = 1;
    c = lead;
  } else if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    c = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (bytes.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xc0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3f);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return std::nullopt;
  return c;
}

}  // namespace

std::string_view widthTableUnicodeVersion() { return tableUnicodeVersion; }

std::optional<int> tableColumnsOf(char32_t c) {
  // The last run that starts at or before `c`.
  const auto after =
      std::upper_bound(std::begin(widthRuns), std::end(widthRuns), c,
                       [](char32_t code, const WidthRun& run) { return code < run.first; });
  if (after == std::begin(widthRuns) || c > std::prev(after)->last) return 1;
  const int columns = std::prev(after)->columns;
  if (columns < 0) return std::nullopt;
  return columns;
}

int screenColumnsOf(std::string_view character) {
  const std::optional<char32_t> c = codePointOf(character);
  if (!c) return 0;
  if (const std::optional<int> columns = tableColumnsOf(*c)) return *columns;
  // The table has no count for a code point its Unicode version does not assign, where the line
  // editor's newer Unicode may know a character: the screen takes the line editor's count, so that
  // typing one (as a fuzz target may) is no disagreement that the table could settle.
  return columnsOf(character);
}

}  // namespace radiata::testing
