// Operations on text replies.
#pragma once

#include <string>
#include <string_view>

namespace radiata {

// The number at the start of a text, after leading blanks, in double precision; 0 when there is
// none: "12abc" gives 12, "abc" gives 0, "&H10" gives 16. Fails with 6 beyond the double range and
// with 13 for a type mark that does not fit ("1.5%").
double valueOf(std::string_view text);

// The first n characters of t (all of t when it is shorter).
std::string leftPart(std::string_view t, std::size_t n);

// The code, 0 to 255, of the first character; fails with 5 for an empty text.
int charCode(std::string_view t);

}  // namespace radiata
