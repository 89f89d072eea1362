/*
 * Writes a float through std::to_chars, with no NUL after it.
 */
#include "yield_csv/shortest_text.h"

#include <charconv>

namespace radiata {

char* writeShortest(char* out, float value) {
  return std::to_chars(out, out + shortestTextRoom, value).ptr;
}

}  // namespace radiata
