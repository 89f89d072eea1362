#include "r_regimes.h"

#include <stdexcept>

#include "r_values.h"
#include "regime_file/regime_file.h"
#include "text_encoding/input_text.h"
#include "text_encoding/quoted_text.h"
#include "yield_fields/regime_fields.h"
#include "yield_table/input_error.h"

namespace radiata::r {

namespace {

// How deep a regime's tables lie: the regime's own at 0, its thinnings' at 1. A list of tables any
// deeper is no value of a regime, and is not read further, so that a value nested without bound
// cannot exhaust the stack: it is a value of the wrong kind where it stands.
constexpr int deepestTable = 1;

FieldTable tableOf(SEXP list, const std::string& path, int depth);

// Whether the value is a list whose every element has a name: one table.
bool isNamedList(SEXP value) {
  if (TYPEOF(value) != VECSXP) return false;
  SEXP names = Rf_getAttrib(value, R_NamesSymbol);
  if (Rf_isNull(names)) return Rf_xlength(value) == 0;
  for (R_xlen_t i = 0; i < Rf_xlength(names); ++i) {
    if (STRING_ELT(names, i) == NA_STRING || CHAR(STRING_ELT(names, i))[0] == '\0') return false;
  }
  return true;
}

FieldValue fieldValueOf(SEXP value, const std::string& path, int depth) {
  FieldValue v;
  v.place = path + ": ";
  const bool single = Rf_xlength(value) == 1;
  // A date or span of time is no number of a regime, and an integer64's doubles hold its bits.
  if (nonQuantityClassOf(value)) return v;
  if (TYPEOF(value) == REALSXP && single && !ISNA(REAL(value)[0])) {
    v.kind = FieldValue::Kind::real;
    v.real = REAL(value)[0];
  } else if (TYPEOF(value) == INTSXP && single && !Rf_isFactor(value) &&
             INTEGER(value)[0] != NA_INTEGER) {
    v.kind = FieldValue::Kind::integer;
    v.integer = INTEGER(value)[0];
  } else if (TYPEOF(value) == STRSXP && single && STRING_ELT(value, 0) != NA_STRING) {
    v.kind = FieldValue::Kind::text;
    v.text = utf8TextOf(STRING_ELT(value, 0), v.place);
  } else if (depth >= deepestTable) {
    return v;
  } else if (TYPEOF(value) == VECSXP && isNamedList(value) && Rf_xlength(value) > 0 &&
             !isNamedList(VECTOR_ELT(value, 0))) {
    // One thinning given as a named list of its values, not in a list of its own.
    v.kind = FieldValue::Kind::tables;
    v.tables.push_back(tableOf(value, path, depth + 1));
  } else if (TYPEOF(value) == VECSXP) {
    for (R_xlen_t k = 0; k < Rf_xlength(value); ++k) {
      if (!isNamedList(VECTOR_ELT(value, k))) return v;  // a list, but not of tables
    }
    v.kind = FieldValue::Kind::tables;
    for (R_xlen_t k = 0; k < Rf_xlength(value); ++k) {
      v.tables.push_back(
          tableOf(VECTOR_ELT(value, k), path + "[[" + std::to_string(k + 1) + "]]", depth + 1));
    }
  }
  return v;
}

FieldTable tableOf(SEXP list, const std::string& path, int depth) {
  FieldTable table;
  table.place = path + ": ";
  SEXP names = Rf_getAttrib(list, R_NamesSymbol);
  for (R_xlen_t i = 0; i < Rf_xlength(list); ++i) {
    const std::string key =
        Rf_isNull(names) ? ""
                         : utf8TextOf(STRING_ELT(names, i),
                                      path + ": the name of value " + std::to_string(i + 1) + ": ");
    table.fields.push_back(
        {key, table.place, fieldValueOf(VECTOR_ELT(list, i), path + "$" + key, depth)});
  }
  return table;
}

double numberOf(Single value) { return static_cast<double>(value.value()); }

Rcpp::List thinningList(const ThinningRule& t) {
  Rcpp::List list;
  list.push_back(numberOf(t.at),
                 t.trigger == ThinningRule::Trigger::age ? "age_yr" : "top_height_m");
  if (t.byPercent) {
    list.push_back(numberOf(t.removeBasalAreaPercent), "remove_ba_pct");
  } else {
    if (t.stocking.value() > 0) list.push_back(numberOf(t.stocking), "stocking_sph");
    if (t.basalArea.value() > 0) list.push_back(numberOf(t.basalArea), "ba_m2_ha");
  }
  list.push_back(t.applyIfPassed ? "apply" : "skip", "if_passed");
  return list;
}

// The regime file's text, read as radiata-yield reads it; a file that cannot be read is input the
// package cannot use.
std::string fileText(const std::string& path) {
  try {
    return fileTextAt(path);
  } catch (const std::runtime_error& e) {
    throw InputError(e.what());
  }
}

}  // namespace

std::vector<Regime> regimesOfList(const Rcpp::List& regimes) {
  std::vector<Regime> result;
  for (R_xlen_t i = 0; i < regimes.size(); ++i) {
    const std::string path = "regimes[[" + std::to_string(i + 1) + "]]";
    if (!isNamedList(regimes[i])) {
      throw InputError(path + ": a named list is needed, as a regime file's [[regime]] table");
    }
    result.push_back(regimeOf(tableOf(regimes[i], path, 0)));
    // As in a regime file, two regimes of one name would give rows that cannot be told apart.
    for (std::size_t first = 0; first + 1 < result.size(); ++first) {
      if (result[first].name == result.back().name) {
        throw InputError(path + ": regime " + quotedText(result.back().name) +
                         " is given again (first at regimes[[" + std::to_string(first + 1) + "]])");
      }
    }
  }
  return result;
}

Rcpp::List listOfRegimes(const std::vector<Regime>& regimes) {
  Rcpp::List list(regimes.size());
  for (std::size_t i = 0; i < regimes.size(); ++i) {
    const Regime& r = regimes[i];
    Rcpp::List thinnings(r.thinnings.size());
    for (std::size_t k = 0; k < r.thinnings.size(); ++k)
      thinnings[k] = thinningList(r.thinnings[k]);
    list[i] = Rcpp::List::create(Rcpp::Named("name") = Rcpp::String(r.name, CE_UTF8),
                                 Rcpp::Named("end_age_yr") = numberOf(r.endAge),
                                 Rcpp::Named("direction") = r.back ? "back" : "forward",
                                 Rcpp::Named("thinning") = thinnings);
  }
  return list;
}

Rcpp::List readRegimes(const std::string& path) {
  std::vector<std::string> warnings;
  const std::vector<Regime> regimes =
      readRegimeFile(fileText(path), path, [&](const std::string& w) { warnings.push_back(w); });
  // Both as objects that keep them from R's collector until the list holds them.
  const Rcpp::List list = listOfRegimes(regimes);
  const Rcpp::CharacterVector words(warnings.begin(), warnings.end());
  return Rcpp::List::create(Rcpp::Named("regimes") = list, Rcpp::Named("warnings") = words);
}

Single thinningValueOfArgument(SEXP value, const char* key) {
  if (Rf_isNull(value)) return 0.0f;
  FieldValue v = fieldValueOf(value, key, deepestTable);
  v.place.clear();
  return regimeNumberOf(v, key);
}

}  // namespace radiata::r
