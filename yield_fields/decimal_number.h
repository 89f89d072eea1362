// Numbers given as text: a cell of the stand list, a value of a command-line option.
#pragma once

#include <optional>
#include <string_view>

#include "arithmetic/arithmetic.h"

namespace radiata {

// The single-precision value nearest to the decimal `text`, which must be a finite number and
// nothing else apart from blanks around it and a leading plus sign: "  800", "17.5", "+1e3". None
// for anything else ("12o0", "", "inf", a number beyond single precision).
std::optional<Single> readSingle(std::string_view text);

// Whether `text` is a decimal, as readSingle reads one, beyond single precision: too large for it
// ("1e400", "-3.5e38"), or so small that it would be taken as zero ("1e-50"). A message then says
// so rather than that it is not a number.
bool isBeyondSingle(std::string_view text);

// The same decimal in the working format, for a value that enters an expression before it is
// stored (a step of the site index range).
std::optional<Work> readWork(std::string_view text);

// `text` without the blanks (spaces and tabs) around it.
std::string_view trimBlanks(std::string_view text);

}  // namespace radiata
