// The package's calls into C++, each given plain R values by the package's R functions and giving
// back plain R values, or a failure for them to signal (r_failure.h). The runs grow on threads of
// their own; R is asked for an interrupt between their batches, on R's own thread, and an
// interrupt stops every thread before it reaches R.
#include <Rcpp.h>

#include "ordered_runs/available_processors.h"
#include "r_failure.h"
#include "r_regimes.h"
#include "r_stands.h"
#include "r_tables.h"
#include "r_values.h"
#include "stand_steps/stand_steps.h"
#include "yield_columns/grown_tables.h"
#include "yield_table/grow_stand.h"

using namespace radiata;
using namespace radiata::r;

namespace {

// A count of zero or below falls back to the number of processors. R's NA for an integer is the
// smallest int, so it takes that way too.
unsigned threadsOf(int jobs) {
  if (jobs > 0) return static_cast<unsigned>(jobs);
  return availableProcessors();
}

// Owns both lists for the length of one call. The growth and the frame made from it afterwards are
// given these same vectors, so neither list may be changed or reordered between the two.
struct TableInput {
  std::vector<StandEntry> stands;
  std::vector<Regime> regimes;
};

// Rcpp::checkUserInterrupt reports an interrupt by throwing a C++ exception rather than by R's
// long jump, so the frames between here and guarded() unwind and their destructors run.
GrownTables grow(const TableInput& input, int jobs, KeptOfRuns kept) {
  return growTables(input.stands, input.regimes, threadsOf(jobs), kept,
                    [] { Rcpp::checkUserInterrupt(); });
}

using StandPointer = Rcpp::XPtr<StandObject>;

// Moves the stand to the heap and hands it to R: `true` registers a finalizer that deletes it when
// R collects the pointer. Growing and thinning come through here as well, so each gives R a new
// object and the stand they started from stays as it was.
SEXP standValue(StandObject stand) {
  StandPointer pointer(new StandObject(std::move(stand)), true);
  pointer.attr("class") = "radiata_stand";
  return pointer;
}

// The type is tested first, since the address may be asked only of an external pointer. R restores
// a saved external pointer with a null address, which is the second case refused.
const StandObject& standOf(SEXP stand) {
  if (TYPEOF(stand) != EXTPTRSXP || R_ExternalPtrAddr(stand) == nullptr) {
    throw InputError(
        "stand: a stand of stand() is needed (a stand saved and loaded again is "
        "empty: make it anew)");
  }
  // The XPtr is a temporary, but the stand belongs to R's external pointer and outlives it. The
  // reference holds for as long as R keeps `stand`, as it does for an argument during the call.
  return *StandPointer(stand);
}

// Figures are widened from single precision without rounding, so a stored 0.1 reaches R as
// 0.100000001490116. An empty id becomes NA.
Rcpp::List standValues(const StandObject& stand) {
  const Stand& s = stand.current.stand;
  const auto value = [](Single v) { return static_cast<double>(v.value()); };
  // With nothing removed, all four removed_ values are NA. The mean diameter has a test of its own
  // below, because a removal may be present without one.
  const std::optional<RemovedValues>& r = stand.removed;
  return Rcpp::List::create(
      Rcpp::Named("stand_id") = stand.id.empty() ? Rcpp::CharacterVector(1, NA_STRING)
                                                 : Rcpp::CharacterVector(1, stand.id),
      Rcpp::Named("site_index_m") = value(s.siteIndex), Rcpp::Named("age_yr") = value(s.age),
      Rcpp::Named("top_height_m") = value(s.topHeight),
      Rcpp::Named("stocking_sph") = value(s.stocking), Rcpp::Named("ba_m2_ha") = value(s.basalArea),
      Rcpp::Named("mean_dbh_cm") = value(stand.meanDbh),
      Rcpp::Named("volume_m3_ha") = value(stand.volume),
      Rcpp::Named("removed_stocking_sph") = r ? value(r->stocking) : NA_REAL,
      Rcpp::Named("removed_ba_m2_ha") = r ? value(r->basalArea) : NA_REAL,
      Rcpp::Named("removed_mean_dbh_cm") = r && r->meanDbh ? value(*r->meanDbh) : NA_REAL,
      Rcpp::Named("removed_volume_m3_ha") = r ? value(r->volume) : NA_REAL);
}

}  // namespace

// [[Rcpp::export]]
SEXP rcpp_yield_table(Rcpp::List stands, Rcpp::List regimes, int jobs, bool keep, bool factors) {
  return guarded([&] {
    // A braced list is evaluated from left to right, so a fault in the stands is reported before
    // one in the regimes.
    const TableInput input{standsOfFrame(stands), regimesOfList(regimes)};
    GrownTables tables = grow(input, jobs, KeptOfRuns::rowsAndStops);
    // Has to come before yieldFrameOf, which empties the tables' rows as it builds the columns.
    // With `keep`, a run that stopped does not fail the call here.
    if (!keep) raiseFirstStop(tables, input.stands, input.regimes);
    return yieldFrameOf(tables, input.stands, input.regimes, factors);
  });
}

// [[Rcpp::export]]
SEXP rcpp_summary_table(Rcpp::List stands, Rcpp::List regimes, int jobs, bool factors) {
  return guarded([&] {
    const TableInput input{standsOfFrame(stands), regimesOfList(regimes)};
    // Only the summaries are read below, so the runs are asked to keep nothing else.
    const GrownTables tables = grow(input, jobs, KeptOfRuns::summaries);
    return summaryFrameOf(tables.summaries, input.stands, input.regimes, factors);
  });
}

// [[Rcpp::export]]
SEXP rcpp_yield_columns() { return columnsFrame(); }

// [[Rcpp::export]]
SEXP rcpp_read_regimes(std::string path) {
  return guarded([&] { return readRegimes(path); });
}

// [[Rcpp::export]]
SEXP rcpp_check_regimes(Rcpp::List regimes) {
  // The regimes go to C++ and back, so R receives them as the program read them, or the failure
  // that reading raised.
  return guarded([&] { return listOfRegimes(regimesOfList(regimes)); });
}

// [[Rcpp::export]]
SEXP rcpp_stand(SEXP siteIndex, SEXP age, SEXP topHeight, SEXP stocking, SEXP basalArea,
                SEXP standId) {
  return guarded([&] {
    StandEntry entry;
    if (!Rf_isNull(standId)) {
      if (Rf_xlength(standId) != 1) {
        throw InputError("stand_id: one value is needed, not " +
                         std::to_string(Rf_xlength(standId)));
      }
      // An NA id leaves entry.id empty, the same as no id at all, and standValues gives it back as
      // NA.
      if (STRING_ELT(standId, 0) != NA_STRING) {
        entry.id = utf8TextOf(STRING_ELT(standId, 0), "stand_id: ");
      }
    }
    // An argument that yields no value leaves its field as StandEntry set it. The calls below run
    // in order, so the first bad argument is the one reported.
    const auto given = [](SEXP value, const char* name, Single& into) {
      if (const std::optional<Single> v = standValueOfArgument(value, name)) into = *v;
    };
    given(siteIndex, "site_index_m", entry.siteIndex);
    given(age, "age_yr", entry.age);
    given(topHeight, "top_height_m", entry.topHeight);
    given(stocking, "stocking_sph", entry.stocking);
    given(basalArea, "ba_m2_ha", entry.basalArea);
    return standValue(describeStand(entry));
  });
}

// [[Rcpp::export]]
SEXP rcpp_grow(SEXP stand, double years) {
  return guarded(
      [&] { return standValue(growStandBy(standOf(stand), static_cast<long long>(years))); });
}

// [[Rcpp::export]]
SEXP rcpp_thin(SEXP stand, SEXP stocking, SEXP basalArea, SEXP percent) {
  return guarded([&] {
    ThinningRule rule;
    rule.stocking = thinningValueOfArgument(stocking, "stocking_sph");
    rule.basalArea = thinningValueOfArgument(basalArea, "ba_m2_ha");
    // The presence of `percent` alone makes this a percentage rule: a given 0 still sets
    // byPercent, and NULL leaves it unset.
    if (!Rf_isNull(percent)) {
      rule.byPercent = true;
      rule.removeBasalAreaPercent = thinningValueOfArgument(percent, "remove_ba_pct");
    }
    return standValue(thinStandTo(standOf(stand), rule));
  });
}

// [[Rcpp::export]]
SEXP rcpp_stand_values(SEXP stand) {
  return guarded([&] { return standValues(standOf(stand)); });
}
