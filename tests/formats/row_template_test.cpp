// Row templates: numbers in fields of a template, rounded halves away from zero on the exact
// value, with the "%" marker for values too wide for their field; and rows written on the console.
#include "formats/row_template.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "arithmetic/exact_decimal.h"
#include "arithmetic/failure.h"
#include "console/row_printer.h"
#include "tests/support/error_of.h"
#include "tests/support/test_console.h"
#include "tests/support/test_screen.h"

namespace radiata {
namespace {

const RowTemplate standRow(" ###      ###.#      #####      ###.#      ###.#      #####");

TEST(FormattedRow, Fields) {
  struct Case {
    const char* field;
    Single value;
    const char* expected;
  };
  const Case cases[] = {
      {"###", 5.0f, "  5"},
      {"###", 13.0f, " 13"},
      {"###", 2.5f, "  3"},  // exact halves round away from zero, not to even
      {"###", 3.5f, "  4"},
      {"###", -2.5f, " -3"},
      {"###", -12.0f, "-12"},
      {"###", 1234.0f, "%1234"},
      {"###", -123.0f, "%-123"},
      {"###", 99999.0f, "%99999"},
      {"###", 999999.0f, "%999999"},  // excess 4 is still written in full
      {"###.#", 12.25f, " 12.3"},
      {"###.#", 12.35f, " 12.4"},
      {"###.#", 0.0f, "  0.0"},
      {"###.#", -0.0f, "  0.0"},  // zero has no sign, whichever zero it is
      {"###.#", 0.04f, "  0.0"},
      {"###.#", 0.05f, "  0.1"},
      {"###.#", 0.45f, "  0.4"},   // its single-precision value lies just below 0.45
      {"###.#", -0.04f, " -0.0"},  // a negative value rounding to zero keeps its minus
      {"###.#", -2.5f, " -2.5"},
      {"###.#", -99.96f, "%-100.0"},
      {"###.#", 999.96f, "%1000.0"},
      {"###.#", -999.96f, "%-1000.0"},
      {"#####", 123.45f, "  123"},
      {"#####", 1711.22f, " 1711"},
      {"#####", 99999.6f, "%100000"},
      {"##.###", 0.0625f, " 0.063"},
      {"##.###", -0.0005f, "-0.001"},
      {"#.#", -0.5f, "-.5"},  // the sign takes the only free position
      {"#.#", 0.5f, "0.5"},
      {".##", 0.5f, ".50"},
      {".##", -0.5f, "%-.50"},
      {"#", 7.5f, "8"},
      // Five or more too wide: exponent form with one digit fewer before the point.
      {"#####", 1e10f, "% 1000E+07"},
      {"#####", -1e10f, "%-1000E+07"},
      {"###.#", 1e10f, "% 10.0E+09"},
      {"###", 12345678.0f, "% 12E+06"},
      {"###", 12500000.0f, "% 13E+06"},  // an exact tie
      {"###", 99500000.0f, "% 10E+07"},  // the carry adds a digit, the power takes it back
      {"#####", std::numeric_limits<float>::max(), "% 3403E+35"},
      {"#", 1e10f, "% 1E+10"},  // a one-position field still shows a digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatField(c.field, c.value), c.expected) << c.field << " with " << c.value.value();
  }
}

// The text of a value that overflows its field by fewer than five characters, or fits it, put
// together from the exact decimal value; empty for the exponent form.
std::string fromExactDecimal(const FieldShape& shape, float value) {
  const Decimal rounded = roundToPlace(exactDecimal(value), -shape.after);
  std::string integer;
  for (int place = rounded.exponent; !rounded.isZero() && place >= 0; --place) {
    integer += rounded.digitAt(place);
  }
  std::string fraction;
  for (int place = -1; place >= -shape.after; --place) fraction += rounded.digitAt(place);
  const std::string sign = value < 0 ? "-" : "";
  const int excess = static_cast<int>(integer.size() + sign.size()) - shape.before;
  if (excess >= 5) return "";
  std::string text;
  if (excess > 0) {
    text = "%" + sign + integer;
  } else if (!integer.empty()) {
    text = std::string(static_cast<std::size_t>(-excess), ' ') + sign + integer;
  } else if (excess < 0) {
    text = std::string(static_cast<std::size_t>(-excess - 1), ' ') + sign + "0";
  } else {
    text = sign;
  }
  return shape.point ? text + "." + fraction : text;
}

TEST(FormattedRow, FieldsAgreeWithTheExactDecimalValue) {
  // Random floats of every magnitude up to 2^40 in fields of every kind, and the floats next to
  // the roundings that add a digit.
  const char* const fields[] = {"#",   "###", "#####",  "###.#",
                                "#.#", ".##", "##.###", "########.####"};
  std::uint64_t seed = 271828;
  auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
  std::vector<float> values;
  for (int i = 0; i < 100000; ++i) {
    const auto bits = static_cast<std::uint32_t>(next() >> 32);
    values.push_back(std::bit_cast<float>((bits & 0x807FFFFF) | ((bits >> 8) % 167u << 23)));
  }
  for (const float edge : {0.05f, 0.5f, 9.95f, 9.5f, 99.95f, 999.95f, 99999.5f, 0.0005f}) {
    float below = edge;
    for (int i = 0; i < 4; ++i, below = std::nextafter(below, 0.0f)) {
      values.insert(values.end(), {below, -below});
    }
    const float above = std::nextafter(edge, 1e9f);
    values.insert(values.end(), {above, -above});
  }
  int compared = 0;
  for (const char* field : fields) {
    const RowTemplate parsed(field);
    const FieldShape& shape = parsed.fields().front().shape;
    for (const float value : values) {
      const std::string expected = fromExactDecimal(shape, value);
      if (expected.empty()) continue;
      ++compared;
      ASSERT_EQ(formatField(field, value), expected) << field << " with " << value;
    }
  }
  EXPECT_GT(compared, 300000);
}

TEST(FormattedRow, TheStandRow) {
  TestConsole out;
  printRow(out.console, standRow, {13.0f, 12.25f, 1000.0f, 22.4f, 16.889f, 123.4f});
  EXPECT_EQ(out.text(), "  13       12.3       1000       22.4       16.9        123\r\n");
}

TEST(FormattedRow, TooWideValuesLengthenTheRow) {
  TestConsole out;
  printRow(out.console, standRow, {1234.0f, 999.96f, 99999.6f, -0.04f, 1e10f, 1e10f});
  EXPECT_EQ(out.text(),
            " %1234      %1000.0      %100000       -0.0      % 10.0E+09      % 1000E+07\r\n");
}

TEST(FormattedRow, MoreValuesThanFieldsStartTheTemplateAgain) {
  TestConsole out;
  printRow(out.console, RowTemplate("<##|"), {1.0f, 2.0f, 3.0f});
  printRow(out.console, RowTemplate("##.#;a.b"),
           {1.0f, 2.0f});  // a point not before a "#" is literal
  EXPECT_EQ(out.text(), "< 1|< 2|< 3|\r\n 1.0;a.b 2.0;a.b\r\n");
}

TEST(FormattedRow, EachFieldIsWrittenWithTheLiteralAfterIt) {
  TestConsole out;
  const RowTemplate twoFields(" ## | ## |");
  RowPrinter row(out.console, twoFields);
  row.field(Single(1.0f));
  EXPECT_EQ(out.text(), "  1 | ");
  // A value whose computation fails leaves the fields before it on the line.
  EXPECT_THROW(row.field(Work(1e30f) * 1e30f), Failure);
  EXPECT_EQ(out.text(), "  1 | ");
  EXPECT_EQ(out.console.column(), 7);
  // Values written together go on from the next field and start the template again after the last.
  row.fields({2.0f, 3.0f});
  EXPECT_EQ(out.text(), "  1 |  2 |  3 | ");
  EXPECT_EQ(out.console.column(), 17);
}

TEST(FormattedRow, ARowLongerThanABlockOfOutputComesOutWhole) {
  // 20,000 fields of six characters, well past the 64 KiB the console sends on at a time.
  TestConsole out;
  const RowTemplate oneField("####.#");
  RowPrinter row(out.console, oneField);
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    row.field(Single(static_cast<float>(i % 1000)));
    std::string field = std::to_string(i % 1000) + ".0";
    expected += std::string(6 - field.size(), ' ') + field;
  }
  row.end();
  EXPECT_EQ(out.text(), expected + "\r\n");
  EXPECT_EQ(out.console.column(), 1);
}

TEST(FormattedRow, RowsWrapOnAScreenOnly) {
  TestConsole screen(ConsoleMode{.screen = &testScreen});
  screen.fillTo(78);
  printRow(screen.console, RowTemplate("####"), {1234.0f});
  EXPECT_EQ(screen.text(), std::string(77, 'x') + "123\r\n4\r\n");
}

TEST(FormattedRow, IllegalTemplatesFailWhenRead) {
  TestConsole out;
  struct Case {
    const char* name;
    const char* rowTemplate;
    int error;
  };
  const Case cases[] = {
      {"a lone # after literal text", "abc . #", 0},
      {"only literal text", "abc .", error::illegalFunctionCall},
      {"empty", "", error::illegalFunctionCall},
      {"24 positions", "############.############", 0},
      {"25 positions", "#############.############", error::illegalFunctionCall},
      {"25 positions in a later field", "## #########################", error::illegalFunctionCall},
  };
  for (const Case& c : cases) {
    int error = 0;
    try {
      const RowTemplate parsed(c.rowTemplate);
    } catch (const Failure& failure) {
      error = failure.errorNumber();
    }
    EXPECT_EQ(error, c.error) << c.name;
  }
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(errorOf([] { formatField("##x", 1.0f); }), error::illegalFunctionCall);
}

}  // namespace
}  // namespace radiata
