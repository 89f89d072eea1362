// Print statements on the console: the fit rule, numbers with their blanks, print zones,
// tabulation, blank runs and repeated characters.
#include "console/print.h"

#include <gtest/gtest.h>

#include <string>

#include "arithmetic/failure.h"
#include "tests/support/test_console.h"
#include "tests/support/test_screen.h"

namespace radiata {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

TEST(Print, NumbersAndWholeNumbersEndWithABlank) {
  TestConsole out;
  printNumber(out.console, Single(25.3f));
  printNumber(out.console, Single(-3.0f));
  printNumber(out.console, Work(1) / 3);
  printWhole(out.console, 710);
  printWhole(out.console, -6);
  // A number that is not negative has a blank in the place of its sign. The items take 6 + 3 + 10
  // + 5 + 3 = 27 characters, and columns count from 1, so the cursor ends at 28.
  EXPECT_EQ(out.text(), " 25.3 -3  .3333333  710 -6 ");
  EXPECT_EQ(out.console.column(), 28);
}

// An item moves to a new line when its last character would stand after column 80. A number's
// closing blank counts: " 1234 " at 75 ends at 75 + 6 - 1 = 80 and stays, " 710 " at 78 would end
// at 82 and moves. At column 1 there is nothing to gain by moving, so a long text stays, and an
// empty text writes nothing at any column.
TEST(Print, FitRuleMovesAnItemThatDoesNotFitToANewLine) {
  struct Case {
    const char* name;
    int column;
    void (*print)(Console&);
    std::string expected;  // what the item writes
  };
  const Case cases[] = {
      {"10-character number at 75", 75, [](Console& c) { printNumber(c, Single(123456.7f)); },
       "\r\n 123456.7 "},
      {"6-character number at 75 ends at 80", 75,
       [](Console& c) { printNumber(c, Single(1234.0f)); }, " 1234 "},
      {"whole number at 78", 78, [](Console& c) { printWhole(c, 710); }, "\r\n 710 "},
      {"text that just fits", 78, [](Console& c) { printText(c, "abc"); }, "abc"},
      {"text one too long", 79, [](Console& c) { printText(c, "abc"); }, "\r\nabc"},
      {"a character after column 80", 81, [](Console& c) { printText(c, "a"); }, "\r\na"},
      {"a long text at column 1 stays", 1, [](Console& c) { printText(c, xs(90)); }, xs(90)},
      {"a long text later moves", 2, [](Console& c) { printText(c, xs(90)); }, "\r\n" + xs(90)},
      {"empty text after column 80", 81, [](Console& c) { printText(c, ""); }, ""},
      {"a file's line past column 81", 86, [](Console& c) { printText(c, "a"); }, "\r\na"},
  };
  for (const Case& c : cases) {
    TestConsole out;
    // Puts column - 1 letters before the item, which the expected text below starts with. Column
    // 86 can be reached because a console without a screen does not wrap.
    out.fillTo(c.column);
    c.print(out.console);
    EXPECT_EQ(out.text(), xs(c.column - 1) + c.expected) << c.name;
  }
}

// The text starts at column 1, so the fit rule leaves it there and the wrapping is the screen's
// own: 85 letters are 80 and 5, with the cursor at 6. Without a screen the column just counts on
// to 86.
TEST(Print, ALongTextWrapsOnAScreenOnly) {
  TestConsole screen(ConsoleMode{.screen = &testScreen});
  printText(screen.console, xs(85));
  EXPECT_EQ(screen.text(), xs(80) + "\r\n" + xs(5));
  EXPECT_EQ(screen.console.column(), 6);

  TestConsole file;
  printText(file.console, xs(85));
  EXPECT_EQ(file.text(), xs(85));
  EXPECT_EQ(file.console.column(), 86);
}

TEST(Print, AComputedNumberBeyondTheSingleRangePrintsNothing) {
  TestConsole out;
  out.fillTo(5);
  try {
    // The product is about 1e60, while a float ends near 3.4e38.
    printNumber(out.console, Work(1e30f) * 1e30f);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.errorNumber(), error::overflow);
  }
  // The failure has to come before the first character goes out, so text and column are still as
  // fillTo left them.
  EXPECT_EQ(out.text(), xs(4));
  EXPECT_EQ(out.console.column(), 5);
}

TEST(Print, StatementsWithZones) {
  TestConsole out;
  printText(out.console, "Site index:");
  nextZone(out.console);
  EXPECT_EQ(out.console.column(), 15);
  printNumber(out.console, Single(25.3f));
  out.console.endLine();
  // An empty first item still moves to the second zone.
  printText(out.console, "");
  nextZone(out.console);
  printText(out.console, "Given");
  nextZone(out.console);
  printText(out.console, "Estimated");
  out.console.endLine();
  out.console.endLine();  // two line ends leave one empty line
  // Zones are 14 columns wide. "Site index:" ends at 11, so 3 blanks lead to column 15; "Given"
  // takes 15 to 19, so 9 blanks lead to column 29.
  EXPECT_EQ(out.text(), "Site index:" + blanks(3) + " 25.3 \r\n" + blanks(14) + "Given" +
                            blanks(9) + "Estimated\r\n\r\n");
}

TEST(Print, NextZone) {
  struct Case {
    int column;
    std::string expected;
  };
  // Zones start at 1, 15, 29, 43 and 57. The cursor goes to the next start even when it stands on
  // one, so 15 gives 14 blanks. A zone at 71 would run to 84, past the line, so from 57 on a line
  // end is written instead, without blanks before it.
  const Case cases[] = {
      {1, blanks(14)}, {2, blanks(13)}, {14, blanks(1)}, {15, blanks(14)}, {43, blanks(14)},
      {56, blanks(1)}, {57, "\r\n"},    {60, "\r\n"},    {71, "\r\n"},     {81, "\r\n"},
  };
  for (const Case& c : cases) {
    TestConsole out;
    out.fillTo(c.column);
    nextZone(out.console);
    EXPECT_EQ(out.text(), xs(c.column - 1) + c.expected) << "at column " << c.column;
  }
}

TEST(Print, TabToAndSpaces) {
  struct Case {
    const char* name;
    int column;
    void (*move)(Console&);
    std::string expected;
  };
  // Targets and counts wrap by the 80 columns of a line: tabTo(95) means column 15, 5 blanks on
  // from 10, tabTo(81) means column 1, and spaces(85) writes 5 blanks. A target below 1 means
  // column 1. A target left of the cursor is reached on the next line, so tabTo(8) at 20 is a line
  // end and 7 blanks.
  const Case cases[] = {
      {"tabTo(11) at 1", 1, [](Console& c) { tabTo(c, 11); }, blanks(10)},
      {"tabTo(8) at 20", 20, [](Console& c) { tabTo(c, 8); }, "\r\n" + blanks(7)},
      {"tabTo(20) at 20", 20, [](Console& c) { tabTo(c, 20); }, ""},
      {"tabTo(0) at 1", 1, [](Console& c) { tabTo(c, 0); }, ""},
      {"tabTo(0) at 5", 5, [](Console& c) { tabTo(c, 0); }, "\r\n"},
      {"tabTo(-7) at 3", 3, [](Console& c) { tabTo(c, -7); }, "\r\n"},
      {"tabTo(80) at 1", 1, [](Console& c) { tabTo(c, 80); }, blanks(79)},
      {"tabTo(81) at 1", 1, [](Console& c) { tabTo(c, 81); }, ""},
      {"tabTo(95) at 10", 10, [](Console& c) { tabTo(c, 95); }, blanks(5)},
      {"tabTo(80) at 81", 81, [](Console& c) { tabTo(c, 80); }, "\r\n" + blanks(79)},
      {"spaces(5)", 3, [](Console& c) { spaces(c, 5); }, blanks(5)},
      {"spaces(60)", 1, [](Console& c) { spaces(c, 60); }, blanks(60)},
      {"spaces(80)", 1, [](Console& c) { spaces(c, 80); }, ""},
      {"spaces(85)", 1, [](Console& c) { spaces(c, 85); }, blanks(5)},
      {"spaces(0)", 1, [](Console& c) { spaces(c, 0); }, ""},
      {"spaces(-3)", 1, [](Console& c) { spaces(c, -3); }, ""},
      {"spaces(10) at 75, no fit rule", 75, [](Console& c) { spaces(c, 10); }, blanks(10)},
  };
  for (const Case& c : cases) {
    TestConsole out;
    out.fillTo(c.column);
    c.move(out.console);
    EXPECT_EQ(out.text(), xs(c.column - 1) + c.expected) << c.name;
  }
}

TEST(Print, TabulationBlanksWrapOnAScreen) {
  TestConsole screen(ConsoleMode{.screen = &testScreen});
  screen.fillTo(76);
  // Five blanks fill columns 76 to 80 and the other five open the next line.
  spaces(screen.console, 10);
  EXPECT_EQ(screen.text(), xs(75) + blanks(5) + "\r\n" + blanks(5));
}

TEST(Print, RepeatChar) {
  EXPECT_EQ(repeatChar(42, "="), std::string(42, '='));
  // Only the first character of the string is repeated.
  EXPECT_EQ(repeatChar(3, "ab"), "aaa");
  EXPECT_EQ(repeatChar(0, "="), "");
  // A negative count and an empty string are failures here, while spaces(-3) writes nothing and a
  // count of 0 gives an empty text.
  for (const auto& [n, s] : {std::pair{-1, "="}, std::pair{3, ""}}) {
    try {
      repeatChar(n, s);
      ADD_FAILURE() << "no failure for " << n << " [" << s << "]";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.errorNumber(), error::illegalFunctionCall) << n << " [" << s << "]";
    }
  }
}

}  // namespace
}  // namespace radiata
