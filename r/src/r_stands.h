// The stands of a data.frame, read as radiata-yield reads a stand list: its columns named as a
// stand list's header names them (the same letters in any case, blanks around them allowed), in
// any order, other columns ignored; NA (and NaN) not given; a number read as the shortest decimal
// that gives it back, a text as a stand list's cell, a factor by its level. Each fault raises
// InputError with its place first, as R indexes the frame: `stands[7, "stocking_sph"]: "12o0" is
// not a number`, `stands[7, ]: stand "a": no stocking given`.
#pragma once

#include <Rcpp.h>

#include <optional>
#include <vector>

#include "yield_table/stand_entry.h"

namespace radiata::r {

std::vector<StandEntry> standsOfFrame(const Rcpp::List& frame);

// The text of a number given to stand(): the shortest decimal that gives it back; none for NULL
// or NA. `name` names it in a message.
std::optional<Single> standValueOfArgument(SEXP value, const char* name);

}  // namespace radiata::r
