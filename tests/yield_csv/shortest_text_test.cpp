// The shortest text of a single-precision value, as a yield table writes its figures.
#include "yield_csv/shortest_text.h"

#include <gtest/gtest.h>

#include <string>

namespace radiata::testing {
namespace {

// Checks the text that writeShortest produces for single values, in both plain and exponent form.
// The helper gives it a buffer of shortestTextRoom characters and builds the string from the
// buffer and the returned bound, so no terminating zero is relied on.
std::string shortest(float value) {
  char text[shortestTextRoom];
  return {text, writeShortest(text, value)};
}

TEST(ShortestText, FiguresOfATable) {
  struct Case {
    float value;
    const char* text;
  };
  // The shorter form wins: 100000 takes six characters against five for 1e+05, while 0.0123 stays
  // plain because 1.23e-02 is longer. 65535.996 needs all eight digits, since neighbouring floats
  // there lie about 0.004 apart.
  for (const Case& c : std::initializer_list<Case>{{17.51862f, "17.51862"},
                                                   {3.1403005f, "3.1403005"},
                                                   {800.0f, "800"},
                                                   {25.0f, "25"},
                                                   {598.065f, "598.065"},
                                                   {7.1f, "7.1"},
                                                   {-0.04f, "-0.04"},
                                                   {0.0123f, "0.0123"},
                                                   {1234.5679f, "1234.5679"},
                                                   {1.6445312f, "1.6445312"},
                                                   {65535.996f, "65535.996"},
                                                   {0.0019531252f, "0.0019531252"},
                                                   {0.0f, "0"},
                                                   {100000.0f, "1e+05"},
                                                   {1e10f, "1e+10"},
                                                   {0.0001f, "1e-04"}}) {
    EXPECT_EQ(shortest(c.value), c.text) << c.text;
  }
}

}  // namespace
}  // namespace radiata::testing
