// A regime file whose keys or values nest without bound is refused with a message before the parser
// meets it: a dotted key or table header of thousands of parts would overflow the parser's stack.
#include <gtest/gtest.h>

#include <string>

#include "regime_file/regime_file.h"
#include "yield_table/input_error.h"

namespace radiata::testing {
namespace {

// `part` given `count` times, joined by dots.
std::string dotted(const std::string& part, int count) {
  std::string key = part;
  for (int i = 1; i < count; ++i) key += "." + part;
  return key;
}

const std::string regime = "[[regime]]\nname = \"A\"\nend_age_yr = 25\n";

// The message readRegimeFile raises for `text`, or "read" when it reads the regimes.
std::string messageFor(const std::string& text) {
  try {
    readRegimeFile(text, "regimes.toml");
  } catch (const InputError& e) {
    return e.what();
  }
  return "read";
}

struct DeepCase {
  const char* name;
  std::string text;
  std::string message;  // the whole message, or its start when it ends in "..."
};

void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

class DeepRegimeFileTest : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepRegimeFileTest, IsRefusedWithItsMessage) {
  const DeepCase& deep = GetParam();
  const std::string message = messageFor(deep.text);
  if (deep.message.ends_with("...")) {
    EXPECT_TRUE(message.starts_with(deep.message.substr(0, deep.message.size() - 3))) << message;
  } else {
    EXPECT_EQ(message, deep.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DeepRegimeFileTest,
    ::testing::Values(DeepCase{"dotted_key", regime + dotted("a", 50000) + " = 1\n",
                               "regimes.toml:4: a key of 50000 parts: at most 64 are read"},
                      DeepCase{"dotted_key_with_blanks_and_quoted_parts",
                               "# a comment\n" + dotted("a . \"b\"", 100) + " = 1\n",
                               "regimes.toml:2: a key of 200 parts: at most 64 are read"},
                      DeepCase{
                          "table_header", "\n\n[" + dotted("a", 100000) + "]\n",
                          "regimes.toml:3: a table header of 100000 parts: at most 64 are read"},
                      DeepCase{"array_of_tables_header", "[[" + dotted("regime", 65) + "]]\n",
                               "regimes.toml:1: a table header of 65 parts: at most 64 are read"},
                      DeepCase{"key_in_an_inline_table",
                               regime + "x = { b = \"}\", " + dotted("c", 50000) + " = 2 }\n",
                               "regimes.toml:4: a key of 50000 parts: at most 64 are read"},
                      DeepCase{"key_after_a_multiline_string",
                               "s = \"\"\"\n[a.b\n\"\"\"\n" + dotted("k", 70) + " = 1\n",
                               "regimes.toml:4: a key of 70 parts: at most 64 are read"},
                      // Arrays and inline tables are held to 256 levels by the parser.
                      DeepCase{"nested_arrays",
                               "a = " + std::string(100000, '[') + std::string(100000, ']') + "\n",
                               "regimes.toml:1:..."},
                      DeepCase{"nested_inline_tables",
                               [] {
                                 std::string text = "a = ";
                                 for (int i = 0; i < 100000; ++i) text += "{b = ";
                                 return text + "1" + std::string(100000, '}') + "\n";
                               }(),
                               "regimes.toml:1:..."}),
    [](const auto& info) { return info.param.name; });

// The limit counts a key's parts only: dots in strings, quoted keys, comments and numbers separate
// nothing, and a key of 64 parts is read (here, as a key no regime file has).
TEST(DeepRegimeFile, DotsOutsideKeysAndKeysAtTheLimitAreRead) {
  const std::string dots = std::string(500, '.');
  EXPECT_EQ(messageFor("[[regime]]\nname = \"" + dots + "\" # " + dots +
                       "\nend_age_yr = 25.0\n'x' = '''" + dots + "'''\n"),
            "regimes.toml:4:1: unknown key \"x\"");
  EXPECT_EQ(messageFor("[[regime]]\nname = 'A'\nend_age_yr = 25\n\"" + dots + "\" = 1\n"),
            "regimes.toml:4:1: unknown key \"" + dots.substr(0, 60) + "\u2026\"");
  EXPECT_EQ(messageFor(regime + "[" + dotted("a", 64) + "]\n" + dotted("b", 64) + " = 1\n"),
            "regimes.toml:4:2: unknown key \"a\"");
}

}  // namespace
}  // namespace radiata::testing
