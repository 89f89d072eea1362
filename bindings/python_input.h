// Stands and regimes given as Python values, read as radiata-yield reads its stand list and regime
// file: a stand a mapping with the keys of the stand list's columns, a regime a mapping with the
// keys of a [[regime]] table. Each fault raises ValueError (a value that cannot be used, with
// radiata-yield's message after the place: `stands[6]: stocking_sph: "12o0" is not a number`) or
// TypeError (a value of a kind that cannot stand there). The interpreter's lock is held.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"

namespace radiata::bindings {

// The stands of an iterable of mappings, each checked as checkStand checks it. Missing keys and
// values of None count as not given, and so does a NaN, as pandas gives an empty cell; other keys
// are ignored. A number is taken as the decimal it reads as (12.3 as "12.3"), a text as a stand
// list's cell.
std::vector<StandEntry> standsOf(pybind11::handle stands);

// One stand of the keyword arguments of radiata.Stand, read and checked as a stand of `stands`,
// except that it needs no stand_id.
StandEntry standOfMapping(pybind11::handle mapping, const std::string& place);

// The regimes of an iterable of mappings, each with `name`, `end_age_yr` and, optionally,
// `thinning`: a list of mappings. Keys other than those a regime file knows are refused.
std::vector<Regime> regimesOf(pybind11::handle regimes);

// A value of a thinning done by hand (radiata.Stand.thin): none for None, else a number, taken as
// a regime file's number is. `key` names it in a message.
Single thinningValueOf(pybind11::handle value, const char* key);

// The number of threads for `jobs=`: the number of cores for None, else a whole number from 1 to
// 1024.
unsigned jobsOf(pybind11::handle jobs);

}  // namespace radiata::bindings
