// Splitting numeric and text replies into what their prompts ask for.
#include "reply_syntax/reply_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radiata {
namespace {

// The values of a reply's numbers, when the reply holds `count` of them.
std::optional<std::vector<float>> valuesOf(const std::string& line, int count) {
  const std::optional<std::vector<WrittenNumber>> fields = splitNumbers(line, count);
  if (!fields) return std::nullopt;
  std::vector<float> values;
  for (const WrittenNumber& field : *fields) values.push_back(toSingle(field).value());
  return values;
}

// A count of n needs n - 1 commas, and a field without digits reads as 0: ",,", with a count of 3,
// gives three zeros, and an empty line with a count of 1 gives one.
TEST(NumericReply, AcceptedLines) {
  struct Case {
    const char* line;
    int count;
    std::vector<float> values;
  };
  const Case cases[] = {
      {"25,0,12", 3, {25, 0, 12}},
      {",30,15", 3, {0, 30, 15}},
      {" 25 , 30 , 15 ", 3, {25, 30, 15}},
      {"\t25\t,\t30,15\t", 3, {25, 30, 15}},
      {",,", 3, {0, 0, 0}},
      {"-,.,+", 3, {0, 0, 0}},
      {"1 000,- 2 . 5,&H10", 3, {1000, -2.5f, 16}},
      {"", 1, {0}},
      {"   ", 1, {0}},
      {"-", 1, {0}},
      {"%", 1, {0}},
      {"15 %", 1, {15}},
      {"800", 1, {800}},
      {"1e-5", 1, {1e-5f}},
  };
  for (const Case& c : cases) {
    // An optional equals a plain vector only when it holds a value, so a rejected line fails here
    // too.
    EXPECT_EQ(valuesOf(c.line, c.count), c.values) << "[" << c.line << "]";
  }
}

// A line is rejected for a wrong number of fields or for characters left over after a number.
// "25,30,15," has a fourth, empty field; "25 30 15" is the single number 253015, because spaces
// between digits are skipped; "12abc" leaves "abc" behind.
TEST(NumericReply, RejectedLines) {
  struct Case {
    const char* line;
    int count;
  };
  const Case cases[] = {
      {"25,30", 3},    {"", 3},     {"25,30,15,1", 3}, {"25,30,15,", 3},
      {"25 30 15", 3}, {"1e39", 3}, {"25;30;15", 3},   {"abc", 1},
      {"12abc", 1},    {"1,2", 1},  {",", 1},          {"&H 10", 1},
      {"&H10 %", 1},   {"5-3", 1},  {"1e5e3", 1},      {"\"5\"", 1},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(splitNumbers(c.line, c.count)) << "[" << c.line << "]";
  }
}

// An empty text is an accepted reply, distinct from nullopt, which stands for a rejected one.
// Quotes delimit the text only when one comes first after the blanks, so y"es" keeps its quotes,
// and a comma is accepted only inside such quotes.
TEST(TextReply, Texts) {
  struct Case {
    // A std::string carries its own length, so a case can hold a null byte; as a C string "a\0b"
    // would end after the a.
    std::string line;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"  Thin  ", "Thin"},
      {"\t Thin", "Thin"},
      {"Thin\t", "Thin\t"},  // only spaces are removed at the end
      {"", ""},
      {" \t ", ""},
      {"Next age", "Next age"},
      {"\"  a, b  \"", "  a, b  "},
      {"  \"y\"  ", "y"},
      {"\"a, b", "a, b"},  // no closing quote: the text runs to the end of the line
      {"\"\"", ""},
      {"y\"es\"", "y\"es\""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"y, please", std::nullopt},
      {",", std::nullopt},
      {"\"y\" please", std::nullopt},
      {"\"y\",", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readText(c.line), c.text) << "[" << c.line << "]";
  }
}

}  // namespace
}  // namespace radiata
