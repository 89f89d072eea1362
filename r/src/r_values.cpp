#include "r_values.h"

#include <langinfo.h>

#include <array>
#include <string_view>

#include "text_encoding/quoted_text.h"
#include "text_encoding/text_encoding.h"
#include "yield_table/input_error.h"

namespace radiata::r {

namespace {

// How R's strings of no marked encoding are read: as UTF-8 in a UTF-8 locale, and in the C
// locale too, whose character set (ASCII) holds no byte above 0x7F: there read.csv gives a UTF-8
// file's text as its bytes, unmarked. In any other locale they are translated from its set.
bool nativeIsTakenAsUtf8() {
  const std::string_view set = nl_langinfo(CODESET);
  return set == "UTF-8" || set == "ANSI_X3.4-1968" || set == "ASCII" || set == "US-ASCII";
}

}  // namespace

std::string utf8TextOf(SEXP text, const std::string& place) {
  const cetype_t encoding = Rf_getCharCE(text);
  // Translating a string marked as bytes raises an R error, which would jump over this program's
  // frames: it is refused here first.
  if (encoding == CE_BYTES) {
    throw InputError(place + quotedText(CHAR(text)) + " is marked as bytes: give it as UTF-8 text");
  }
  // A string in UTF-8, marked so or unmarked where that means UTF-8, is taken as its bytes: R's
  // translation would turn a byte that is not UTF-8 into text ("<e9>") that passes for a name.
  const bool isUtf8 = encoding == CE_UTF8 || (encoding == CE_NATIVE && nativeIsTakenAsUtf8());
  std::string utf8 = isUtf8 ? CHAR(text) : Rf_translateCharUTF8(text);
  if (firstNonUtf8Byte(utf8)) {
    throw InputError(place + quotedText(utf8) +
                     " is not UTF-8 text: mark its encoding (Encoding(x) <- \"latin1\") or "
                     "convert it with iconv()");
  }
  return utf8;
}

std::optional<std::string> nonQuantityClassOf(SEXP value) {
  constexpr std::array<const char*, 4> classes{"Date", "POSIXt", "difftime", "integer64"};
  for (const char* name : classes) {
    if (Rf_inherits(value, name)) return name;
  }
  return std::nullopt;
}

}  // namespace radiata::r
