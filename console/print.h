// Print statements: the items the program prints, laid out on the 80-column console. A statement
// is a sequence of these calls; a `;` between items is nothing, a `,` is nextZone() and the end of
// a statement is console.endLine().
#pragma once

#include <string>
#include <string_view>

#include "arithmetic/arithmetic.h"
#include "console/console.h"

namespace radiata {

// Fit rule, then the text: a text of length L that does not fit in the 81 − column columns left
// starts a new line first (unless the cursor is at column 1). An empty text writes nothing.
void printText(Console& console, std::string_view text);

// A statement of one text and its line end.
void printLine(Console& console, std::string_view text);

// Fit rule, then the free-format text of the value and one blank: 25.3 prints [ 25.3 ].
void printNumber(Console& console, Single value);
// The same for a computed value, stored (rounded to single, Failure 6 beyond its range) first.
void printNumber(Console& console, Work value);

// Fit rule, then the sign position, all the digits and one blank: 710 prints [ 710 ].
void printWhole(Console& console, long value);

// The `,` separator: moves to the next print zone (columns 15, 29, 43, 57), or ends the line when
// a whole zone no longer fits after the move.
void nextZone(Console& console);

// Moves to column n (taken modulo 80, below 1 as 1), starting a new line when the cursor is past
// it.
void tabTo(Console& console, int n);

// Writes n mod 80 blanks for n > 0, none otherwise.
void spaces(Console& console, int n);

// A text of n copies of the first character of s; fails with 5 for n < 0 or an empty s.
std::string repeatChar(int n, std::string_view s);

}  // namespace radiata
