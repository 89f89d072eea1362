// Regimes given as Python values, read as radiata-yield reads its regime file: a regime a mapping
// with the keys of a [[regime]] table. Each fault raises ValueError (a value that cannot be used,
// with radiata-yield's message after the place) or TypeError (a value of a kind that cannot stand
// there). The interpreter's lock is held.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

#include "arithmetic/arithmetic.h"
#include "yield_table/regime.h"

namespace radiata::bindings {

// The regimes of an iterable of mappings, each with `name`, `end_age_yr` and, optionally,
// `thinning`: a list of mappings. Keys other than those a regime file knows are refused.
std::vector<Regime> regimesOf(pybind11::handle regimes);

// A value of a thinning done by hand (radiata.Stand.thin): none for None, else a number, taken as
// a regime file's number is. `key` names it in a message.
Single thinningValueOf(pybind11::handle value, const char* key);

}  // namespace radiata::bindings
