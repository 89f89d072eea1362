// How many columns of the screen a typed character takes: two for the wide characters of East
// Asian scripts (ideographs, kana, Hangul syllables, fullwidth forms) and most emoji, none for
// combining marks and the invisible format characters, one for every other character. The
// characters' properties are utf8proc's, of the Unicode version that utf8proc_unicode_version()
// names.
#pragma once

#include <string_view>

namespace radiata {

// The columns that `character` (the bytes of one UTF-8 character, or one byte below 0x80) takes
// on the screen: 1 or 2, or 0 for a character that takes no column of its own (a combining mark,
// a zero-width or direction format character, a line or paragraph separator, a C1 control, DEL)
// and for bytes that are not one whole character. A control character below 0x20 takes one column:
// it is shown as its letter.
int columnsOf(std::string_view character);

}  // namespace radiata
