/*
 * Small helpers on one text; the number reader's end position is dropped, so whatever follows the
 * number is ignored.
 */
#include "reply_syntax/text_operations.h"

#include "arithmetic/failure.h"
#include "reply_syntax/number_syntax.h"

namespace radiata {

double valueOf(std::string_view text) { return toDouble(readNumber(text, 0).number); }

std::string leftPart(std::string_view t, std::size_t n) { return std::string(t.substr(0, n)); }

int charCode(std::string_view t) {
  if (t.empty()) fail(error::illegalFunctionCall);
  // Through unsigned char, byte 0xE9 gives 233, not a negative number.
  return static_cast<unsigned char>(t.front());
}

}  // namespace radiata
