// A failure handed back to R as a value: a list of class "radiata_failure" with its kind and
// fields, which the package's R functions signal as a condition of the kind's own class
// (radiata_input_error, radiata_model_range_error). No R error is raised from C++, so that no
// jump of R's crosses the C++ frames, and an interrupt (Rcpp's own exception) passes through.
#pragma once

#include <Rcpp.h>

#include <exception>
#include <string>

#include "stand_steps/stand_steps.h"
#include "yield_table/input_error.h"

namespace radiata::r {

// Input the package cannot use: `message` with its place first.
Rcpp::List inputFailure(const std::string& message);

// A stop of the model, with its error number, age, stand and regime (NA where there is none).
Rcpp::List modelRangeFailure(const ModelRangeFailure& failure);

// The value of `call`, or the failure it raised.
template <typename Call>
SEXP guarded(Call call) {
  try {
    return Rcpp::wrap(call());
  } catch (const InputError& e) {
    return inputFailure(e.what());
  } catch (const ModelRangeFailure& f) {
    return modelRangeFailure(f);
  }
}

}  // namespace radiata::r
