#include "terminal/character_width.h"

#include <utf8proc.h>

namespace radiata {

// utf8proc decodes the character and gives its width (East Asian Width Wide or Fullwidth: two
// columns, as a terminal draws them over two cells) and its general category. Where utf8proc's
// width is not the one the line editor counts, the category and the code point decide first.
int columnsOf(std::string_view character) {
  if (character.empty()) return 0;
  utf8proc_int32_t c = -1;
  const utf8proc_ssize_t length =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(character.data()),
                       static_cast<utf8proc_ssize_t>(character.size()), &c);
  // Malformed bytes (a lead byte alone, an overlong form, a surrogate), or more than one character.
  if (length != static_cast<utf8proc_ssize_t>(character.size()) || c < 0) return 0;
  // A control character is shown as its letter in inverse video; utf8proc counts it none.
  if (c < 0x20) return 1;
  // DEL and the C1 controls, which a terminal would act on.
  if (c >= 0x7f && c < 0xa0) return 0;
  // The medial vowels and final consonants of Hangul join the syllable before them; utf8proc
  // counts them one column each.
  if ((c >= 0x1160 && c <= 0x11ff) || (c >= 0xd7b0 && c <= 0xd7ff)) return 0;
  switch (utf8proc_category(c)) {
    // The combining marks that a terminal draws over the character before them (nonspacing and
    // enclosing, some of them of East Asian Width Wide, such as the kana voicing marks), the
    // format characters (zero-width spaces and joiners, direction marks, the byte order mark, the
    // soft hyphen, which utf8proc counts one column), and the line and paragraph separators.
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return 0;
    // A spacing combining mark takes a column of its own on a terminal, two for the few of East
    // Asian Width Wide (the Hangul tone marks, the Vietnamese reading marks); utf8proc counts
    // them all none.
    case UTF8PROC_CATEGORY_MC:
      return (c >= 0x302e && c <= 0x302f) || (c >= 0x16ff0 && c <= 0x16ff1) ? 2 : 1;
    default:
      return utf8proc_charwidth(c);
  }
}

}  // namespace radiata
