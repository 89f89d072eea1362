// Editing a reply key by key, with the echo played onto a screen: the reply, the cursor and what
// the user sees.
#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/fake_screen.h"
#include "tests/support/reply_on_screen.h"

namespace radiata {
namespace {

using testing::FakeScreen;

// Bytes of the keys, as terminals send them.
const std::string left = "\x1b[D", right = "\x1b[C", home = "\x1b[H", end = "\x1b[F";
const std::string ins = "\x1b[2~", del = "\x1b[3~", up = "\x1b[A", down = "\x1b[B";
const std::string ctrlLeft = "\x1b[1;5D", ctrlRight = "\x1b[1;5C", ctrlEnd = "\x1b[1;5F";
const std::string esc = "\x1b", backspace = "\x7f", f1 = "\x1bOP";

// A reply typed at a prompt that stands on a screen.
struct Typing {
  Typing(std::string_view prompt, int width = 80, int height = 25, int row = 1)
      : screen(width, height), editor(static_cast<int>(prompt.size()) + 1, width) {
    screen.placeCursor(row, 1);
    screen.write(prompt);
  }

  // Types the bytes as a person does: an ESC that no sequence follows ("[" or "O") is the Esc key
  // on its own, the short wait after it run out before the next key (Alt with a key, ESC and the
  // key at once, is the key decoder's to tell apart).
  void type(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      decoder.feed(bytes.substr(i, 1));
      const bool sequenceFollows =
          i + 1 < bytes.size() && (bytes[i + 1] == '[' || bytes[i + 1] == 'O');
      if (decoder.awaitsEscape() && !sequenceFollows) decoder.timeOut();
    }
    while (std::optional<Key> key = decoder.nextKey()) screen.write(editor.apply(*key));
  }

  FakeScreen screen;
  LineEditor editor;
  KeyDecoder decoder;
};

TEST(LineEditor, EditsTheReplyByTheKeysOfTheTable) {
  struct Case {
    const char* name;
    std::string keys;
    std::string reply;
    std::size_t cursor;
    bool insert = false;
  };
  const Case cases[] = {
      {"characters extend the reply", "25,30", "25,30", 5},
      {"a character replaces the one under the cursor", "abc" + home + "X", "Xbc", 1},
      {"Ins inserts before the cursor", "abc" + left + left + ins + "XY", "aXYbc", 3, true},
      {"Ins again overwrites", "abc" + home + ins + ins + "X", "Xbc", 1},
      {"Left switches insert off", "abc" + ins + left + "X", "abX", 3},
      {"Right switches insert off", "abc" + home + ins + right + "X", "aXc", 2},
      {"Home and End switch insert off", "abc" + ins + home + "X" + ins + end + "Y", "XbcY", 4},
      {"Backspace deletes before the cursor", "abc" + left + backspace, "ac", 1},
      {"Backspace as BS", "abc\b", "ab", 2},
      {"Backspace at the start deletes under the cursor", "abc" + home + backspace, "bc", 0},
      {"Backspace keeps insert mode", "abc" + ins + backspace + "X", "abX", 3, true},
      {"Del deletes under the cursor", "abc" + home + del, "bc", 0},
      {"Del at the end does nothing", "abc" + del, "abc", 3},
      {"Del keeps insert mode", "abc" + home + ins + del + "X", "Xbc", 1, true},
      {"Left at the start stays", "ab" + home + left + "X", "Xb", 1},
      {"Right moves over a character", "abc" + home + right + right + "X", "abX", 3},
      {"Right at the end stores a blank", "ab" + right + right + "c", "ab  c", 5},
      {"Tab fills to the next multiple of 8", "ab\tc", "ab      c", 9},
      {"Tab at a multiple of 8 fills a whole stop", "abcdefgh\tc", "abcdefgh        c", 17},
      {"Tab overwrites in overwrite mode", "abcdefghij" + home + "\t", "        ij", 8},
      {"Tab inserts in insert mode", "abc" + home + ins + "\t", "        abc", 8, true},
      {"Ctrl+Left goes to the previous word start", "one, two" + ctrlLeft, "one, two", 5},
      {"Ctrl+Left twice", "one, two" + ctrlLeft + ctrlLeft, "one, two", 0},
      {"Ctrl+Right goes to the next word start", "one, two" + home + ctrlRight, "one, two", 5},
      {"Ctrl+Right from the last word goes to the end", "one two" + ctrlLeft + ctrlRight, "one two",
       7},
      {"Ctrl+End erases to the end", "abcdef" + left + left + left + ctrlEnd, "abc", 3},
      {"Ctrl+End switches insert off", "abcdef" + left + ins + ctrlEnd + "X", "abcdeX", 6},
      {"Esc erases the whole reply", "abc" + left + esc, "", 0},
      {"Esc switches insert off", "abc" + home + ins + esc + "xy" + home + "Z", "Zy", 1},
      {"Esc then a key", "abc" + esc + "x", "x", 1},
      {"function keys are ignored", "ab" + f1 + "\x1b[24~" + "c", "abc", 3},
      {"Up, Down and unknown keys change nothing", "ab" + up + down + "\x1b[5~" + "c", "abc", 3},
      {"Ctrl+T changes nothing",
       "ab\x14"
       "c",
       "abc", 3},
      {"control characters are stored",
       "a\x01\x1a"
       "b",
       "a\x01\x1a"
       "b",
       4},
      {"a UTF-8 character is one character", "\xc3\xa9t\xc3\xa9" + left + "\xe2\x82\xac",
       "\xc3\xa9t\xe2\x82\xac", 3},
  };
  for (const Case& c : cases) {
    Typing typing("? ");
    typing.type(c.keys);
    EXPECT_EQ(typing.editor.reply(), c.reply) << c.name;
    EXPECT_EQ(typing.editor.cursor(), c.cursor) << c.name;
    EXPECT_EQ(typing.editor.insertMode(), c.insert) << c.name;
    EXPECT_FALSE(typing.editor.finished()) << c.name;
  }
}

TEST(LineEditor, BeepsForRefusedKeysOnly) {
  struct Case {
    std::string keys;
    int beeps;
  };
  const Case cases[] = {
      {"abc" + left + right + home + end + ins + del + "\t" + f1 + "\x14", 0},
      {up, 1},
      {down, 1},
      {"\x1b[6~", 1},
      {"\x1b[1;3D", 1},
      {"\xff", 1},
  };
  for (const Case& c : cases) {
    Typing typing("? ");
    typing.type(c.keys);
    EXPECT_EQ(typing.screen.beeps(), c.beeps) << ::testing::PrintToString(c.keys);
  }
}

TEST(LineEditor, EnterEndsTheReplyWithTheCursorAfterItsEnd) {
  Typing typing("Age? ");
  typing.type("1000" + home + ins + "2" + "\r");
  EXPECT_TRUE(typing.editor.finished());
  EXPECT_FALSE(typing.editor.insertMode());
  EXPECT_EQ(typing.editor.reply(), "21000");
  EXPECT_EQ(typing.screen.line(1), "Age? 21000");
  EXPECT_EQ(typing.screen.column(), 11);
  EXPECT_EQ(typing.editor.endColumn(), 11);
}

TEST(LineEditor, CtrlCBreaksOffWithTheCursorAfterTheReply) {
  Typing typing("Age? ");
  typing.type("1234" + home + "\x03");
  EXPECT_TRUE(typing.editor.interrupted());
  EXPECT_EQ(typing.screen.column(), 10);
  EXPECT_EQ(typing.editor.endColumn(), 10);
}

TEST(LineEditor, KeepsAReplyTo255BytesTakingCharactersWhole) {
  {
    Typing typing("? ");
    typing.type(std::string(255, 'a') + "b");
    EXPECT_EQ(typing.editor.reply(), std::string(255, 'a'));
    EXPECT_EQ(typing.screen.beeps(), 1);
    typing.type(home + "b");  // replacing a character is no growth
    EXPECT_EQ(typing.editor.reply(), "b" + std::string(254, 'a'));
    typing.type(ins + "c" + right);
    EXPECT_EQ(typing.editor.reply(), "b" + std::string(254, 'a'));
    typing.type(end + right + "\t");
    EXPECT_EQ(typing.editor.reply().size(), 255u);
    EXPECT_EQ(typing.screen.beeps(), 4);
  }
  {
    // A two-byte character does not fit in the last byte: it is refused whole.
    Typing typing("? ");
    typing.type(std::string(254, 'a') + "\xc3\xa9");
    EXPECT_EQ(typing.editor.reply(), std::string(254, 'a'));
    EXPECT_EQ(typing.screen.beeps(), 1);
    typing.type("\xe2\x82\xac" + std::string("z"));
    EXPECT_EQ(typing.editor.reply(), std::string(254, 'a') + "z");
    // Nor does it replace a one-byte character at the limit.
    typing.type(home + "\xc3\xa9");
    EXPECT_EQ(typing.editor.reply(), std::string(254, 'a') + "z");
  }
  {
    // Tab stores the blanks that fit, then beeps.
    Typing typing("? ");
    typing.type(std::string(250, 'a') + "\t");
    EXPECT_EQ(typing.editor.reply(), std::string(250, 'a') + "     ");
    EXPECT_EQ(typing.screen.beeps(), 1);
  }
}

TEST(LineEditor, ShowsAControlCharacterAsItsLetterInInverseVideo) {
  Typing typing("? ");
  typing.type(
      "a\x01"
      "b");
  EXPECT_EQ(typing.screen.line(1), "? aAb");
  EXPECT_TRUE(typing.screen.isInverse(1, 4));
  EXPECT_FALSE(typing.screen.isInverse(1, 5));
}

// Bytes of characters that take two columns, and of characters that take none.
const std::string zhong = "\xe4\xb8\xad", wen = "\xe6\x96\x87", grin = "\xf0\x9f\x98\x80";
const std::string fullwidthA = "\xef\xbc\xa1", acute = "\xcc\x81", zeroWidthJoiner = "\xe2\x80\x8d";

// Each row: keys typed at "? ", the line then shown, the cursor's column, and the beeps.
TEST(LineEditor, CountsAWideCharacterAsTwoColumns) {
  struct Case {
    const char* name;
    std::string keys;
    std::string shown;
    int column;
    int beeps = 0;
  };
  const Case cases[] = {
      {"typed", "1" + zhong + "23", "? 1" + zhong + "23", 8},
      {"Left, Left and a character over the digit after it", "1" + zhong + "23" + left + left + "9",
       "? 1" + zhong + "93", 7},
      {"Left onto it", "1" + zhong + "2" + left + left, "? 1" + zhong + "2", 4},
      {"Right over it", "1" + zhong + "2" + home + right + right, "? 1" + zhong + "2", 6},
      {"a narrow character over it", zhong + wen + home + "a", "? a" + wen, 4},
      {"it over a narrow character", "abc" + home + zhong, "? " + zhong + "bc", 5},
      {"inserted", "ab" + home + ins + zhong, "? " + zhong + "ab", 5},
      {"Backspace after it", "a" + zhong + "b" + left + backspace, "? ab", 4},
      {"Del on it", "a" + zhong + "b" + home + right + del, "? ab", 4},
      {"Backspace on it at the start", zhong + "b" + home + backspace, "? b", 3},
      {"Ctrl+End from it", "a" + zhong + wen + left + left + ctrlEnd, "? a", 4},
      {"Esc", zhong + wen + esc + "1", "? 1", 4},
      {"word moves", "12 " + zhong + wen + " x" + ctrlLeft + ctrlLeft, "? 12 " + zhong + wen + " x",
       6},
      {"word moves right", "12 " + zhong + wen + " x" + home + ctrlRight + ctrlRight,
       "? 12 " + zhong + wen + " x", 11},
      {"Tab stops count characters", zhong + "\t" + "x", "? " + zhong + "       x", 13},
      {"an emoji and a fullwidth letter", grin + fullwidthA + left, "? " + grin + fullwidthA, 5},
      {"a combining accent is refused", "e" + acute + "1", "? e1", 5, 1},
      {"a zero-width joiner is refused", "a" + zeroWidthJoiner + "b", "? ab", 5, 1},
      {"a C1 control is refused",
       "a\xc2\x9b"
       "b",
       "? ab", 5, 1},
  };
  for (const Case& c : cases) {
    Typing typing("? ");
    typing.type(c.keys);
    EXPECT_EQ(typing.screen.line(1), c.shown) << c.name;
    EXPECT_EQ(typing.screen.column(), c.column) << c.name;
    EXPECT_EQ(typing.screen.beeps(), c.beeps) << c.name;
    EXPECT_EQ(testing::replyMisshown(typing.screen, {1, "? "}, typing.editor.reply(),
                                     typing.editor.cursor()),
              std::nullopt)
        << c.name << "\n"
        << typing.screen.dump();
  }
}

const std::string prompt36 = "Next age, Thin, Header or Stop ...? ";

TEST(LineEditor, WrapsAfterColumn80AndEditsAcrossTheLineBreak) {
  for (const int width : {80, 100}) {
    SCOPED_TRACE("screen width " + std::to_string(width));
    Typing typing(prompt36, width);
    const std::string digits = "0123456789";
    std::string typed;
    for (int i = 0; i < 5; ++i) typed += digits;  // 50 characters: 44 on the first line
    typing.type(typed);
    EXPECT_EQ(typing.screen.line(1), prompt36 + typed.substr(0, 44));
    EXPECT_EQ(typing.screen.line(2), typed.substr(44));
    EXPECT_EQ(typing.screen.row(), 2);
    EXPECT_EQ(typing.screen.column(), 7);

    // Inserting at the start pushes one character over the line break.
    typing.type(home + ins + "X");
    EXPECT_EQ(typing.screen.line(1), prompt36 + "X" + typed.substr(0, 43));
    EXPECT_EQ(typing.screen.line(2), typed.substr(43));
    EXPECT_EQ(typing.screen.row(), 1);
    EXPECT_EQ(typing.screen.column(), 38);

    // Deleting brings it back, and the last column of the second line is blanked.
    typing.type(backspace + backspace);
    EXPECT_EQ(typing.editor.reply(), typed.substr(1));
    EXPECT_EQ(typing.screen.line(1), prompt36 + typed.substr(1, 44));
    EXPECT_EQ(typing.screen.line(2), typed.substr(45));
    EXPECT_EQ(typing.screen.column(), 37);

    // End of a reply that fills the first line exactly: the cursor stands after column 80.
    typing.type(esc + std::string(44, 'e'));
    EXPECT_EQ(typing.screen.line(1), prompt36 + std::string(44, 'e'));
    EXPECT_EQ(typing.screen.line(2), "");
    EXPECT_EQ(typing.screen.row(), 1);
    EXPECT_EQ(typing.editor.endColumn(), 81);
    typing.type(left + right + "f");
    EXPECT_EQ(typing.screen.line(2), "f");
    EXPECT_EQ(typing.screen.row(), 2);
    EXPECT_EQ(typing.screen.column(), 2);
  }
}

// A wide character that would reach past column 80 goes to the next line whole, leaving column 80
// blank, whether the terminal would wrap it there (80 columns) or not (wider).
TEST(LineEditor, MovesAWideCharacterThatWouldCrossColumn80ToTheNextLine) {
  for (const int width : {80, 100}) {
    SCOPED_TRACE("screen width " + std::to_string(width));
    Typing typing(prompt36, width);
    const auto check = [&](const std::string& first, const std::string& second, int row,
                           int column) {
      EXPECT_EQ(typing.screen.line(1), prompt36 + first);
      EXPECT_EQ(typing.screen.line(2), second);
      EXPECT_EQ(typing.screen.row(), row);
      EXPECT_EQ(typing.screen.column(), column);
      EXPECT_EQ(testing::replyMisshown(typing.screen, {1, prompt36}, typing.editor.reply(),
                                       typing.editor.cursor()),
                std::nullopt)
          << typing.screen.dump();
    };
    const std::string a43(43, 'a');
    typing.type(a43 + zhong + "b");
    check(a43, zhong + "b", 2, 4);
    // One character fewer before it, and it fits in columns 79 and 80.
    typing.type(home + del);
    check(a43.substr(1) + zhong, "b", 1, 37);
    // Two more, and it moves on again; column 80, which it filled, is blanked.
    typing.type(ins + "xy");
    check("xy" + a43.substr(1), zhong + "b", 1, 39);
    // Left from the start of the second line goes to column 79 of the first.
    typing.type(end + left + left + left);
    check("xy" + a43.substr(1), zhong + "b", 1, 80);
    // A reply that ends with it in column 80 leaves the cursor after that column.
    typing.type(esc + a43.substr(1) + zhong);
    check(a43.substr(1) + zhong, "", 1, std::min(width, 81));
    EXPECT_EQ(typing.editor.endColumn(), 81);
  }
}

TEST(LineEditor, AReplyOnTheLastLineScrollsTheScreenAsItGrows) {
  Typing typing(prompt36, 80, 5, 5);
  typing.type(std::string(50, 'x'));
  EXPECT_EQ(typing.screen.scrolls(), 1);
  EXPECT_EQ(typing.screen.line(4), prompt36 + std::string(44, 'x'));
  EXPECT_EQ(typing.screen.line(5), std::string(6, 'x'));
  typing.type(home + "y" + end + "z");
  EXPECT_EQ(typing.screen.scrolls(), 1);
  EXPECT_EQ(typing.screen.line(4), prompt36 + "y" + std::string(43, 'x'));
  EXPECT_EQ(typing.screen.line(5), std::string(6, 'x') + "z");
}

TEST(LineEditor, RedrawsTheReplyOnAFreshLine) {
  Typing typing(prompt36);
  typing.type(std::string(46, 'r') + left + left + left);
  typing.screen.write("\r\n$ fg\r\n");
  typing.screen.write(typing.editor.redraw());
  EXPECT_EQ(typing.screen.line(3), std::string(36, ' ') + std::string(44, 'r'));
  EXPECT_EQ(typing.screen.line(4), "rr");
  EXPECT_EQ(typing.screen.row(), 3);
  EXPECT_EQ(typing.screen.column(), 80);
  typing.type("s");
  EXPECT_EQ(typing.screen.line(3), std::string(36, ' ') + std::string(43, 'r') + "s");
}

// Random editing keeps the screen and the cursor in step with the reply, wherever the reply
// starts, on screens of 80 and more columns, and on narrower ones where each console line takes
// several lines of the screen, also when the screen scrolls and wide characters move across the
// line ends.
TEST(LineEditor, TheScreenAlwaysShowsTheReplyAndTheCursor) {
  const std::string keys[] = {"a",
                              "b",
                              "1",
                              " ",
                              "\xc3\xa9",
                              "\x02",
                              "\xe4\xb8\xad",
                              "\xf0\x9f\x98\x80",
                              "\xcc\x81",
                              left,
                              right,
                              home,
                              end,
                              ins,
                              del,
                              backspace,
                              "\t",
                              ctrlLeft,
                              ctrlRight,
                              ctrlEnd,
                              esc};
  const int weights[] = {30, 20, 10, 10, 5, 3, 10, 3, 1, 10, 10, 3, 3, 4, 5, 5, 3, 3, 3, 1, 1};
  std::mt19937 random(20260);
  std::discrete_distribution<std::size_t> pick(std::begin(weights), std::end(weights));
  for (const int width : {80, 100, 40, 50}) {
    for (const int promptLength : {0, 36, 39, 40, 79, 80}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", prompt of " +
                   std::to_string(promptLength));
      // Enough lines for the longest reply below its prompt, which starts on the last line: the
      // editor moves the cursor up to the reply's first line, which must still be on the screen.
      const int height = width < 80 ? 16 : 6;
      const std::string prompt(static_cast<std::size_t>(promptLength), 'p');
      Typing typing(prompt, width, height, height);
      for (int step = 0; step < 1500; ++step) {
        typing.type(keys[pick(random)]);
        const auto misshown = testing::replyMisshown(typing.screen, {height, prompt},
                                                     typing.editor.reply(), typing.editor.cursor());
        ASSERT_EQ(misshown, std::nullopt) << "after step " << step << "\n" << typing.screen.dump();
      }
    }
  }
}

}  // namespace
}  // namespace radiata
