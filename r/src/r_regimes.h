// Regimes as R values: a list of regimes, each a named list shaped like a regime file's [[regime]]
// table (name, end_age_yr, direction, and thinning: a list of named lists, or one named list), read
// as radiata-yield reads its regime file, with the place of each fault in R's terms first:
// `regimes[[2]]$thinning[[1]]: regime "A": thinning 1: no residual given`. And the regimes of a
// regime file, read by radiata-yield's own reader, given back as such lists.
#pragma once

#include <Rcpp.h>

#include <string>
#include <vector>

#include "yield_table/regime.h"

namespace radiata::r {

// Raises InputError.
std::vector<Regime> regimesOfList(const Rcpp::List& regimes);

// The regimes as a list of named lists, each of which regimesOfList reads back as the same regime.
Rcpp::List listOfRegimes(const std::vector<Regime>& regimes);

// The regimes of the regime file at `path`, with the warnings it gives, as radiata-yield reads and
// words them: list(regimes = <as listOfRegimes>, warnings = <character>). Raises InputError.
Rcpp::List readRegimes(const std::string& path);

// A number given to thin(): none for NULL, else a regime file's number read as regimeNumberOf
// reads it. Raises InputError naming `key`.
Single thinningValueOfArgument(SEXP value, const char* key);

}  // namespace radiata::r
