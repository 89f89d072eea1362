// Input text quoted in a message: control characters and bytes that are not UTF-8 escaped, so that
// a cell can neither cut the message short nor drive the terminal, and a long cell cut.
#include "text_encoding/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace radiata::testing {
namespace {

TEST(QuotedText, EscapesWhatCouldCutOrDriveTheMessageAndCutsALongText) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"north block", "\"north block\""},
      {"caf\xC3\xA9 \xE2\x80\x94 x", "\"caf\xC3\xA9 \xE2\x80\x94 x\""},  // UTF-8 as it is
      {"a\x1b[2Jb", "\"a\\x1b[2Jb\""},                                   // an escape sequence
      {"1\0002"s, "\"1\\x002\""},                                        // a NUL
      {"\t\r\n\x7F", "\"\\x09\\x0d\\x0a\\x7f\""},
      {"\xC2\x9B"
       "31m",
       "\"\\xc2\\x9b31m\""},                         // a C1 control: the 8-bit CSI
      {"caf\xE9", "\"caf\\xe9\""},                   // Latin-1, not UTF-8
      {"\xC3", "\"\\xc3\""},                         // a sequence cut short
      {"C:\\data \\x1b", "\"C:\\\\data \\\\x1b\""},  // a backslash: not an escape
      {"12\" pine", "\"12\\\" pine\""},              // a quote: not the end
      {"ab\xE2\x80\xAE"
       "cd",
       "\"ab\\xe2\\x80\\xaecd\""},  // a right-to-left override
      {std::string(60, 'x'), "\"" + std::string(60, 'x') + "\""},
      {std::string(61, 'x'), "\"" + std::string(60, 'x') + "\u2026\""},
      {std::string(70, '\x01'), "\"" +
                                    [] {
                                      std::string s;
                                      for (int i = 0; i < 60; ++i) s += "\\x01";
                                      return s;
                                    }() +
                                    "\u2026\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quotedText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace radiata::testing
