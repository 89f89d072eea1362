/*
 * Builds the lists that stand for a failure in R. Both kinds go through one helper, which gives
 * them the same three elements and the class.
 */
#include "r_failure.h"

namespace radiata::r {

namespace {

Rcpp::List failure(const std::string& kind, const std::string& message, Rcpp::List fields) {
  Rcpp::List f = Rcpp::List::create(Rcpp::Named("kind") = kind, Rcpp::Named("message") = message,
                                    Rcpp::Named("fields") = fields);
  f.attr("class") = "radiata_failure";
  return f;
}

// Gives NA for empty text, so that R code can test for a missing stand or regime with is.na().
Rcpp::CharacterVector textOrNa(const std::string& text) {
  Rcpp::CharacterVector v(1);
  if (text.empty()) {
    v[0] = NA_STRING;
  } else {
    v[0] = Rcpp::String(text, CE_UTF8);
  }
  return v;
}

}  // namespace

Rcpp::List inputFailure(const std::string& message) {
  return failure("input", message, Rcpp::List());
}

Rcpp::List modelRangeFailure(const ModelRangeFailure& f) {
  // One element even when the stop has no age, so that the field is present as NA.
  Rcpp::NumericVector age(1, f.age ? static_cast<double>(f.age->value()) : NA_REAL);
  Rcpp::List fields = Rcpp::List::create(
      Rcpp::Named("error_number") = f.errorNumber, Rcpp::Named("age_yr") = age,
      Rcpp::Named("stand_id") = textOrNa(f.standId), Rcpp::Named("regime") = textOrNa(f.regime));
  return failure("model_range", f.message, fields);
}

}  // namespace radiata::r
