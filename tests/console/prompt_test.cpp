// Prompts as the user sees them: the prompt, the reply's line end, and the answers to a reply that
// does not fit, down to the byte.
#include "console/prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/scripted_reader.h"
#include "tests/support/string_sink.h"
#include "tests/support/test_screen.h"

namespace radiata {
namespace {

// A console writing to a file, with replies read from a script, one per line.
struct Exchange {
  explicit Exchange(std::string script, ConsoleMode mode = {})
      : replies(std::move(script)), console(replies, sink, mode) {}

  // Flushed first, so that the sink has what the console still held back.
  std::string output() {
    console.flush();
    return sink.text();
  }

  // The reader and the sink stand before the console that is built on them: members are made in
  // this order and destroyed in reverse, so both outlive it.
  ScriptedReader replies;
  StringSink sink;
  Console console;
};

std::vector<float> valuesOf(const std::vector<Single>& values) {
  std::vector<float> result;
  for (Single v : values) result.push_back(v.value());
  return result;
}

const std::string threeValues = "Site index, age, top height? ";

TEST(PromptNumbers, AcceptedAtOnce) {
  Exchange exchange("25,0,12\n");
  EXPECT_EQ(valuesOf(promptNumbers(exchange.console, "Site index, age, top height", 3)),
            (std::vector<float>{25, 0, 12}));
  // The reply is not echoed in this mode; the line end after the prompt is the console's own, and
  // it brings the cursor back to column 1.
  EXPECT_EQ(exchange.output(), threeValues + "\r\n");
  EXPECT_EQ(exchange.console.column(), 1);
}

TEST(PromptNumbers, RejectedLinesAreAskedAgain) {
  // The number of fields is checked before their values. The five rejected lines have 2, 1, 4, 1
  // and 1 fields instead of 3, so "1e39" gets no "Overflow" here. In the last line the count is
  // right, and its empty first field is read as 0.
  Exchange exchange("25,30\n\n25,30,15,\n25 30 15\n1e39\n,30,15\n");
  EXPECT_EQ(valuesOf(promptNumbers(exchange.console, "Site index, age, top height", 3)),
            (std::vector<float>{0, 30, 15}));
  const std::string redo = threeValues + "\r\n\r\nRedo from start\r\n";
  EXPECT_EQ(exchange.output(), redo + redo + redo + redo + redo + threeValues + "\r\n");
}

TEST(PromptNumbers, ConversionErrorsAreNamed) {
  // 1e39 is beyond a float's range. The suffix % is accepted on 15, but 1.5% and &HFFFF% are a
  // type mismatch. Each error is named on a line of its own before the usual request to start
  // again.
  Exchange exchange("1e39\n1.5%\n&HFFFF%\n15%\n");
  EXPECT_EQ(valuesOf(promptNumbers(exchange.console, "Residual stocking (sph)", 1)),
            (std::vector<float>{15}));
  const std::string prompt = "Residual stocking (sph)? \r\n";
  EXPECT_EQ(exchange.output(), prompt + "\r\nOverflow\r\nRedo from start\r\n" +  //
                                   prompt + "\r\nType mismatch\r\nRedo from start\r\n" + prompt +
                                   "\r\nType mismatch\r\nRedo from start\r\n" + prompt);
}

TEST(PromptNumbers, FieldsAreConvertedLeftToRightOnceTheLineFits) {
  // The first field that fails decides the message, and the ones after it are not reported:
  // "1,1.5%,1e39" stops at 1.5%, "1e39,1.5%,1" at 1e39.
  Exchange exchange("1,1.5%,1e39\n1e39,1.5%,1\n1,2,3\n");
  promptNumbers(exchange.console, "Site index, age, top height", 3);
  EXPECT_EQ(exchange.output(), threeValues + "\r\n\r\nType mismatch\r\nRedo from start\r\n" +
                                   threeValues + "\r\n\r\nOverflow\r\nRedo from start\r\n" +
                                   threeValues + "\r\n");
}

TEST(PromptNumbers, PromptIsWrittenWhereTheCursorStands) {
  // No item rule moves a prompt to a new line, even near the end of the line.
  Exchange exchange("7\n");
  exchange.console.writeChars(std::string(74, 'x'));
  promptNumbers(exchange.console, "Age", 1);
  EXPECT_EQ(exchange.output(), std::string(74, 'x') + "Age? \r\n");
}

TEST(PromptNumbers, EchoedReplyStandsAfterThePrompt) {
  // "abc" is rejected without a named error, unlike 1.5%, and it is echoed like the accepted
  // reply.
  Exchange exchange("abc\n800\n", ConsoleMode{.screen = &testScreen, .echoReplies = true});
  promptNumbers(exchange.console, "Starting stocking (sph)", 1);
  EXPECT_EQ(exchange.output(),
            "Starting stocking (sph)? abc\r\n\r\nRedo from start\r\n"
            "Starting stocking (sph)? 800\r\n");
}

TEST(PromptNumbers, EndOfInputEndsTheExchange) {
  Exchange exchange("abc\n");
  EXPECT_THROW(promptNumbers(exchange.console, "Age", 1), EndOfInput);
  // The second prompt is already out when the input turns out to have ended, so the output stops
  // after it without a line end.
  EXPECT_EQ(exchange.output(), "Age? \r\n\r\nRedo from start\r\nAge? ");
}

TEST(PromptText, RejectedLinesAreAskedAgain) {
  // A comma outside quotes makes a second field, and text after a closing quote does not fit
  // either. Blanks around an unquoted reply are dropped, so "  Thin  " is "Thin".
  Exchange exchange("y, please\n\"y\" please\n  Thin  \n");
  EXPECT_EQ(promptText(exchange.console, "Next age, Thin, Header or Stop ..."), "Thin");
  const std::string prompt = "Next age, Thin, Header or Stop ...? \r\n";
  const std::string redo = prompt + "\r\nRedo from start\r\n";
  EXPECT_EQ(exchange.output(), redo + redo + prompt);
}

TEST(PromptText, QuotedAndEmptyReplies) {
  // Quotes keep the comma and the blanks inside them.
  Exchange exchange("\"  yes, please \"\n   \n");
  EXPECT_EQ(promptText(exchange.console, "Do you want to try another simulation"),
            "  yes, please ");
  // A reply of blanks alone is accepted as an empty text and not asked again, so a caller must
  // expect one.
  EXPECT_EQ(promptText(exchange.console, "Do you want to try another simulation"), "");
}

}  // namespace
}  // namespace radiata
