#include "yield_table/grow_stand.h"

#include <optional>
#include <string>
#include <vector>

#include "arithmetic/failure.h"
#include "model/model_failure.h"
#include "model/projection.h"
#include "model/reliable_range.h"
#include "model/run_of_years.h"
#include "model/stand_measures.h"
#include "text_encoding/quoted_text.h"
#include "yield_table/residual_thinning.h"
#include "yield_table/run_notes.h"
#include "yield_table/stand_start.h"
#include "yield_table/thinning_schedule.h"

namespace radiata {
namespace {

// Builds the rows in turn: the figures of a stand, and the production and increments that run on
// from row to row.
class RowMaker {
 public:
  RowMaker(const std::function<void(const YieldRow&)>& emit, Summary& summary)
      : emit_(emit), summary_(summary) {}

  void add(const Stand& s, RowKind kind, std::optional<RemovedValues> removed = std::nullopt) {
    YieldRow row{};
    row.age = s.age;
    row.kind = kind;
    row.topHeight = s.topHeight;
    row.stocking = s.stocking;
    row.basalArea = s.basalArea;
    row.meanDbh = meanDbh(s);
    row.volume = standVolume(s);
    row.removed = removed;
    row.caution = cautionOf(s);
    row.totalProduction = store(row.volume + removedVolume_);
    if (s.age > 0) row.mai = store(row.totalProduction / s.age);
    if (hasPrevious_) {
      row.pai = store((row.totalProduction - previousProduction_) / (s.age - previousAge_));
    }
    emit_(row);
    // The next age looks back to this one; the two rows of one age look back alike.
    if (kind != RowKind::before) {
      hasPrevious_ = true;
      previousAge_ = s.age;
      previousProduction_ = row.totalProduction;
    }
    summary_.anyRow = true;
    summary_.endAge = s.age;
    summary_.volume = row.volume;
    summary_.totalProduction = row.totalProduction;
    summary_.removedVolume = removedVolume_;
    if (row.mai && (!summary_.maxMai || *row.mai > *summary_.maxMai)) {
      summary_.maxMai = row.mai;
      summary_.maxMaiAge = s.age;
      summary_.maiCulminated = false;
    } else if (row.mai && *row.mai < *summary_.maxMai) {
      summary_.maiCulminated = true;
    }
    if (row.caution.any() && !cautionNoted_) {
      cautionNoted_ = true;
      summary_.notes.push_back("outside the model's reliable range from age " + ageText(s.age) +
                               ": " + cautionReasons(row.caution));
    }
  }

  // Volume removed by a thinning, counted into the total production from now on.
  void addRemoved(Work volume) { removedVolume_ = store(removedVolume_ + volume); }

 private:
  const std::function<void(const YieldRow&)>& emit_;
  Summary& summary_;
  Single removedVolume_ = 0.0f;
  bool hasPrevious_ = false;  // a row of an earlier age has been made
  Single previousAge_ = 0.0f;
  Single previousProduction_ = 0.0f;
  bool cautionNoted_ = false;  // the first row outside the reliable range has its note
};

// The residual's figures and the stand's, as a note gives them: "400 sph against 350 sph".
std::string residualAgainstStand(const Residual& r, const Stand& s) {
  std::string residual, stand;
  const auto add = [](std::string& out, const std::string& figure) {
    out += (out.empty() ? "" : ", ") + figure;
  };
  if (r.stocking > 0) {
    add(residual, figureText(r.stocking) + " sph");
    add(stand, figureText(s.stocking) + " sph");
  }
  if (r.basalArea > 0) {
    add(residual, figureText(r.basalArea) + " m2/ha");
    add(stand, figureText(s.basalArea) + " m2/ha");
  }
  return "residual " + residual + " against the stand's " + stand;
}

// Thins the stand by the rule: the `before` row, the thinning, the `after` row; false, with a
// note, when the residual would take nothing out of the stand or add to it.
bool thinStand(const CoefficientSet& c, std::size_t index, const ThinningRule& rule,
               ProjectedStand& current, RowMaker& rows, Summary& summary) {
  const Stand& s = current.stand;
  const Residual residual = residualFor(rule, s);
  if (!removesFrom(residual, s)) {
    summary.notes.push_back(thinningName(index) + " at age " + ageText(s.age) +
                            " skipped: nothing to remove (" + residualAgainstStand(residual, s) +
                            ")");
    return false;
  }
  rows.add(s, RowKind::before);
  const ThinnedStand thinned = thinToResidual(c, current, residual);
  rows.addRemoved(thinned.volumeRemoved);
  current = thinned.residual;
  rows.add(current.stand, RowKind::after, thinned.removed);
  ++summary.thinningsDone;
  return true;
}

// The rows of an age: a thinning's two where one is due and removes something, else one.
void rowsOfAge(const CoefficientSet& c, ThinningSchedule* schedule, ProjectedStand& year,
               RowKind kind, RowMaker& rows, Summary& summary) {
  if (schedule) {
    while (const std::optional<std::size_t> due = schedule->dueAt(year.stand)) {
      if (thinStand(c, *due, schedule->rule(*due), year, rows, summary)) return;
    }
  }
  rows.add(year.stand, kind);
}

// Which of site index, age and top height the model estimated, by their column names joined by
// ";" (the basal area a site index alone is given at 7 m is not one of them).
std::string estimatedOf(const StandStart& start) {
  std::string names;
  for (const auto& [name, value] : estimatesOf(start)) {
    if (name == "ba_m2_ha") continue;
    names += (names.empty() ? "" : ";") + name;
  }
  return names;
}

}  // namespace

std::string modelFailureStatus(const Failure& failure, std::optional<Single> age,
                               const std::string& figures) {
  const int errorNumber = failure.errorNumber();
  std::string status =
      "error " + std::to_string(errorNumber) + " (" + std::string(errorMeaning(errorNumber)) + ")";
  if (const std::optional<ModelStep> step = failedStep(failure)) {
    status += " in " + std::string(stepWords(*step));
  }
  status += age ? " at age " + ageText(*age) : std::string(" at the start");
  if (!figures.empty()) status += ": " + figures;
  return status;
}

std::string givenFigures(const StandEntry& e) {
  std::string figures;
  const auto add = [&](const char* name, Single value, const char* unit) {
    if (!(value > 0)) return;
    figures += (figures.empty() ? "" : ", ") + std::string(name) + figureText(value) + unit;
  };
  add("site index ", e.siteIndex, " m");
  add("age ", e.age, "");
  add("top height ", e.topHeight, " m");
  add("", e.stocking, " sph");
  add("", e.basalArea, " m2/ha");
  return figures;
}

std::string residualAboveStatus(Single age) {
  return "thinning at age " + ageText(age) + ": residual above the stand";
}

void checkStand(const StandEntry& e) {
  const std::string name = e.id.empty() ? std::string() : "stand " + quotedText(e.id) + ": ";
  const bool siteIndex = e.siteIndex > 0, age = e.age > 0, topHeight = e.topHeight > 0;
  if (!siteIndex && !(age && topHeight)) {
    throw InputError(name + "two of site index, age and top height are needed");
  }
  if (!(e.stocking > 0)) throw InputError(name + "no stocking given");
  const bool startsAtSevenMetres = siteIndex && !age && !topHeight;
  if (!startsAtSevenMetres && !(e.basalArea > 0)) throw InputError(name + "no basal area given");
}

namespace {

// Ends the summary of a run the model stopped at `age` (none: before the stand had an age), in
// the step the failure names where it names one; the figures of the last stand it reached, or
// those the stand list gave.
void stop(Summary& summary, const Failure& failure, std::optional<Single> age,
          const std::optional<Stand>& last, const StandEntry& entry) {
  summary.ok = false;
  summary.errorNumber = failure.errorNumber();
  summary.stopAge = age;
  summary.status = modelFailureStatus(
      failure, age, last ? "the stand at " + standFigures(*last) : givenFigures(entry));
}

}  // namespace

Summary growStand(const CoefficientSet& c, const StandEntry& entry, const Regime& regime,
                  const std::function<void(const YieldRow&)>& row) {
  checkStand(entry);
  checkRegime(regime);
  Summary summary;
  summary.status = "ok";
  RowMaker rows(row, summary);
  std::optional<Single> age;  // of the row being made, once known
  std::optional<Stand> last;  // the last stand a row was made for
  try {
    const StandStart start = standStart(c, entry);
    summary.estimated = estimatedOf(start);
    summary.siteIndex = start.stand.siteIndex;
    age = wholeYearOf(start.stand.age);
    RunOfYears run(c, startProjection(c, start.stand), regime.endAge);
    const Stand& first = run.current().stand;
    summary.startAge = first.age;
    summary.startTopHeight = first.topHeight;
    // A regime grows the stand one way in time; a start past its end age the other way is shown
    // and not grown.
    const bool back = run.direction() == Direction::backward;
    const bool grown = back == regime.back || first.age == regime.endAge;
    if (!grown) {
      summary.notes.push_back(
          "end age " + ageText(regime.endAge) + " lies " + (back ? "before" : "after") +
          " the start at age " + ageText(first.age) + ": not grown" +
          (back ? " (direction = back grows a stand back in time)" : " (the regime grows back)"));
    }
    std::optional<ThinningSchedule> schedule;
    if (!back) schedule.emplace(regime.thinnings, first, summary.notes);
    ThinningSchedule* thinnings = schedule ? &*schedule : nullptr;
    last = run.current().stand;
    rowsOfAge(c, thinnings, run.current(), RowKind::start, rows, summary);
    if (grown) {
      run.toEnd([&](ProjectedStand& year) {
        age = year.stand.age;
        rowsOfAge(c, thinnings, year, RowKind::grow, rows, summary);
        last = year.stand;
      });
    }
    if (schedule) schedule->noteUnreached(run.current().stand, summary.notes);
  } catch (const RunFailure& failure) {
    stop(summary, failure, failure.age(), last, entry);
  } catch (const Failure& failure) {
    stop(summary, failure, age, last, entry);
  }
  return summary;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand " + quotedText(stand.id) + ", regime " + quotedText(regime.name) + ": " +
         summary.status;
}

}  // namespace radiata
