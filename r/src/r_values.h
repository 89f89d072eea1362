// What an R value holds, read as a stand list's cell or a regime file's value would be: text in
// UTF-8, and numbers that are quantities (not dates, spans of time or the bits of an integer64).
#pragma once

#include <Rcpp.h>

#include <optional>
#include <string>

namespace radiata::r {

// The text of one string of a character vector (a CHARSXP) in UTF-8. Raises InputError, `place`
// first, for a string marked as bytes, which R will not translate, and for one that is not UTF-8
// once translated (a string of Latin-1 bytes with no encoding marked, in a UTF-8 locale).
std::string utf8TextOf(SEXP text, const std::string& place);

// The class of a numeric vector whose numbers are no quantity of a stand: a Date, a date-time, a
// span of time, or an integer64 (whose doubles hold an integer's bits); none for plain numbers.
std::optional<std::string> nonQuantityClassOf(SEXP value);

}  // namespace radiata::r
