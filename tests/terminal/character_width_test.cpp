// The columns a typed character takes on the screen, by the line editor's count and by the test
// screen's table.
#include "terminal/character_width.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/character_widths.h"

namespace radiata {
namespace {

TEST(CharacterWidth, WideNarrowAndNoColumnAtAll) {
  struct Case {
    const char* name;
    std::string bytes;
    int columns;
  };
  const Case cases[] = {
      {"a digit", "7", 1},
      {"Ctrl+A, shown as its letter", "\x01", 1},
      {"an accented letter", "\xc3\xa9", 1},
      {"the euro sign", "\xe2\x82\xac", 1},
      {"a halfwidth katakana", "\xef\xbd\xb1", 1},
      {"a regional indicator", "\xf0\x9f\x87\xa6", 1},
      {"the first Hangul initial", "\xe1\x84\x80", 2},
      {"an ideograph", "\xe4\xb8\xad", 2},
      {"the ideographic space", "\xe3\x80\x80", 2},
      {"a Hangul syllable", "\xea\xb0\x80", 2},
      {"the last Hangul syllable", "\xed\x9e\xa3", 2},
      {"a fullwidth letter", "\xef\xbc\xa1", 2},
      {"an emoji", "\xf0\x9f\x98\x80", 2},
      {"an ideograph beyond the first plane", "\xf0\xa0\x80\x80", 2},
      {"a combining acute accent", "\xcc\x81", 0},
      {"a kana voicing mark", "\xe3\x82\x99", 0},
      {"a Hangul medial vowel", "\xe1\x85\xa1", 0},
      {"the zero-width joiner", "\xe2\x80\x8d", 0},
      {"a right-to-left override", "\xe2\x80\xae", 0},
      {"a variation selector", "\xef\xb8\x8f", 0},
      {"a C1 control", "\xc2\x9b", 0},
      {"DEL", "\x7f", 0},
      {"no bytes", "", 0},
      {"a lead byte alone", "\xe4\xb8", 0},
      {"two characters", "ab", 0},
      {"an overlong form", "\xe0\x80\xaf", 0},
      {"a surrogate", "\xed\xa0\x80", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columnsOf(c.bytes), c.columns) << c.name;
    EXPECT_EQ(testing::screenColumnsOf(c.bytes), c.columns) << c.name << ", on the test screen";
  }
}

std::string utf8Of(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xc0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xe0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    bytes += static_cast<char>(0xf0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (c & 0x3f));
  }
  return bytes;
}

// Every code point, surrogates too (whose bytes are no character), takes as many columns for the
// line editor as the test screen's table says; only those that the table's Unicode version leaves
// unassigned are passed over, as the line editor's may know more.
TEST(CharacterWidth, EveryCodePointAsTheTestScreensTableCountsIt) {
  std::ostringstream differences;
  int count = 0;
  for (char32_t c = 0; c <= 0x10ffff; ++c) {
    const std::optional<int> expected = testing::tableColumnsOf(c);
    if (!expected) continue;
    const int columns = columnsOf(utf8Of(c));
    if (columns != *expected && ++count <= 20) {
      differences << std::hex << std::uppercase << " U+" << static_cast<unsigned>(c) << ": "
                  << columns << ", not " << *expected << "\n";
    }
  }
  EXPECT_EQ(count, 0) << "against the table of Unicode " << testing::widthTableUnicodeVersion()
                      << ":\n"
                      << differences.str();
}

}  // namespace
}  // namespace radiata
