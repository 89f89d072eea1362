#include "yield_table/grow_stand.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/failure.h"
#include "model/height_curve.h"
#include "model/model_failure.h"
#include "model/projection.h"
#include "model/run_of_years.h"
#include "model/stand_measures.h"
#include "yield_table/residual_thinning.h"
#include "yield_table/stand_start.h"

namespace radiata {
namespace {

std::string ageText(Single age) {
  const float a = age.value();
  if (std::floor(a) != a) return std::to_string(a);
  // A whole age far beyond any stand (where the model's estimate from a tiny site index lands)
  // does not fit a long: it is written out in full digits all the same.
  if (std::fabs(a) >= 1e18f) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(a));
    return text;
  }
  return std::to_string(static_cast<long>(a));
}

// A run of the stand ends early with this: the summary's status.
struct RunStopped {
  std::string status;
  Single age;
};

// The thinnings of a regime still to come, and which one falls on a table age.
class ThinningSchedule {
 public:
  explicit ThinningSchedule(const std::vector<ThinningRule>& rules)
      : rules_(rules), done_(rules.size(), false) {}

  // The rule that applies at this age: one triggered by this very age, else the first height
  // trigger reached and not yet applied; a second one reached waits for a later age.
  const ThinningRule* dueAt(const Stand& s) {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      if (!done_[i] && rules_[i].trigger == ThinningRule::Trigger::age && rules_[i].at == s.age) {
        return take(i);
      }
    }
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      if (!done_[i] && rules_[i].trigger == ThinningRule::Trigger::topHeight &&
          s.topHeight >= rules_[i].at) {
        return take(i);
      }
    }
    return nullptr;
  }

 private:
  const ThinningRule* take(std::size_t i) {
    done_[i] = true;
    return &rules_[i];
  }

  const std::vector<ThinningRule>& rules_;
  std::vector<bool> done_;
};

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
};

// Thins the stand by the rule: the `before` row, the thinning, the `after` row.
void thinStand(const CoefficientSet& c, const ThinningRule& rule, ProjectedStand& current,
               RowMaker& rows) {
  const Stand& s = current.stand;
  const Residual residual = residualFor(rule, s);
  if (isAboveStand(residual, s)) {
    throw RunStopped{residualAboveStatus(s.age), s.age};
  }
  rows.add(s, RowKind::before);
  const ThinnedStand thinned = thinToResidual(c, current, residual);
  rows.addRemoved(thinned.volumeRemoved);
  current = thinned.residual;
  rows.add(current.stand, RowKind::after, thinned.removed);
}

}  // namespace

std::string modelFailureStatus(int errorNumber, std::optional<Single> age) {
  return "error " + std::to_string(errorNumber) +
         (age ? " at age " + ageText(*age) : std::string(" at the start"));
}

std::string residualAboveStatus(Single age) {
  return "thinning at age " + ageText(age) + ": residual above the stand";
}

void checkStand(const StandEntry& e) {
  const std::string name = e.id.empty() ? std::string() : "stand \"" + e.id + "\": ";
  const bool siteIndex = e.siteIndex > 0, age = e.age > 0, topHeight = e.topHeight > 0;
  if (!siteIndex && !(age && topHeight)) {
    throw InputError(name + "two of site index, age and top height are needed");
  }
  if (!(e.stocking > 0)) throw InputError(name + "no stocking given");
  const bool startsAtSevenMetres = siteIndex && !age && !topHeight;
  if (!startsAtSevenMetres && !(e.basalArea > 0)) throw InputError(name + "no basal area given");
}

namespace {

// Ends the summary of a run stopped at `age` (none: before the stand had an age).
void stop(Summary& summary, std::string status, std::optional<Single> age) {
  summary.ok = false;
  summary.status = std::move(status);
  summary.stopAge = age;
}
void stop(Summary& summary, int errorNumber, std::optional<Single> age) {
  summary.errorNumber = errorNumber;
  stop(summary, modelFailureStatus(errorNumber, age), age);
}

}  // namespace

Summary growStand(const CoefficientSet& c, const StandEntry& entry, const Regime& regime,
                  const std::function<void(const YieldRow&)>& row) {
  checkStand(entry);
  checkRegime(regime);
  Summary summary;
  summary.status = "ok";
  RowMaker rows(row, summary);
  ThinningSchedule schedule(regime.thinnings);
  std::optional<Single> age;  // of the row being made, once known
  try {
    const Stand start = standStart(c, entry).stand;
    age = wholeYearOf(start.age);
    RunOfYears run(c, startProjection(c, start), regime.endAge);
    const bool forward = run.direction() == Direction::forward;
    // The rows of an age: a thinning's two where one is due (never on the way back), else one.
    const auto rowsOfAge = [&](ProjectedStand& year, RowKind kind) {
      age = year.stand.age;
      const ThinningRule* thinning = forward ? schedule.dueAt(year.stand) : nullptr;
      if (thinning) {
        thinStand(c, *thinning, year, rows);
      } else {
        rows.add(year.stand, kind);
      }
    };
    rowsOfAge(run.current(), RowKind::start);
    run.toEnd([&](ProjectedStand& year) { rowsOfAge(year, RowKind::grow); });
  } catch (const RunStopped& stopped) {
    stop(summary, stopped.status, stopped.age);
  } catch (const RunFailure& failure) {
    stop(summary, failure.errorNumber(), failure.age());
  } catch (const Failure& failure) {
    stop(summary, failure.errorNumber(), age);
  }
  return summary;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand \"" + stand.id + "\", regime \"" + regime.name + "\": " + summary.status;
}

}  // namespace radiata
