// Splitting a reply into what its prompt asks for, before anything is converted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reply_syntax/number_syntax.h"

namespace radiata {

// The `count` numbers of a numeric reply, separated by commas, with blanks around them; nothing
// when the line holds fewer or more of them or anything else: [25,30] and [25,30,15,] do not hold
// three numbers, and [25 30 15] is the one number 253015. An empty field is the number 0.
std::optional<std::vector<WrittenNumber>> splitNumbers(std::string_view line, int count);

// The text of a text reply: leading blanks skipped and trailing spaces removed, or everything
// between double quotes (the closing quote may be missing) with only blanks after it. Nothing when
// the line holds more than one text: [y, please] or ["y" please].
std::optional<std::string> readText(std::string_view line);

}  // namespace radiata
