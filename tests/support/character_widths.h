// The columns a character takes on the test screen, by a table that make_character_widths.py
// writes from Python's Unicode database: a count made apart from the line editor's, so that a
// test can hold that count against it.
#pragma once

#include <optional>
#include <string_view>

namespace radiata::testing {

// The Unicode version of the table.
std::string_view widthTableUnicodeVersion();

// The columns the code point `c` takes by the table: 0, 1 or 2; nothing for a code point that the
// table's Unicode version leaves unassigned.
std::optional<int> tableColumnsOf(char32_t c);

// The columns `character` (the bytes of one UTF-8 character) takes on the test screen: as the
// table says, 0 for bytes that are not one whole character, and for a code point the table leaves
// unassigned as the line editor counts it (columnsOf), having no count of its own.
int screenColumnsOf(std::string_view character);

}  // namespace radiata::testing
