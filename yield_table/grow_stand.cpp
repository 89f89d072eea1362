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

// One stand under one regime, grown an age at a time: the rows of each age as they are made, and
// the summary once it has ended.
class StandRun {
 public:
  StandRun(const CoefficientSet& c, const StandEntry& entry, const Regime& regime,
           const std::function<void(const YieldRow&)>& row)
      : c_(c), regime_(regime), rows_(row, summary_), schedule_(regime.thinnings) {
    checkStand(entry);
    checkRegime(regime);
    summary_.status = "ok";
    attempt([&] {
      const Stand start = standStart(c, entry).stand;
      age_ = store(floor(start.age + 0.5f));
      projection_ = startProjection(c, start);
      current_ = projection_.start;
      age_ = current_.stand.age;
      forward_ = regime.endAge >= current_.stand.age;
    });
  }
  StandRun(const StandRun&) = delete;
  StandRun& operator=(const StandRun&) = delete;

  bool ended() const { return ended_; }

  // The rows of this age, then the stand a year on; the run ends past the regime's end age or at a
  // failure.
  void growAYear() {
    attempt([&] {
      const ThinningRule* thinning = forward_ ? schedule_.dueAt(current_.stand) : nullptr;
      if (thinning) {
        thinStand(c_, *thinning, current_, rows_);
      } else {
        rows_.add(current_.stand, kind_);
      }
      kind_ = RowKind::grow;
      const Single next = store(current_.stand.age + (forward_ ? 1 : -1));
      if (forward_ ? next > regime_.endAge : next < regime_.endAge) {
        ended_ = true;
        return;
      }
      // A stand older than the last table age can be stepped no further, as in the interactive
      // program, whose step prompt fails there with an overflow.
      if (current_.stand.age >= lastTableAge) fail(error::overflow);
      age_ = next;
      current_ = stepYear(c_, projection_.setUp, current_,
                          forward_ ? Direction::forward : Direction::backward);
    });
  }

  const Summary& summary() const { return summary_; }

 private:
  // Does a part of the run; what stops it ends the run, and the summary says why.
  template <typename Part>
  void attempt(Part part) {
    try {
      part();
    } catch (const RunStopped& stopped) {
      ended_ = true;
      summary_.ok = false;
      summary_.status = stopped.status;
      summary_.stopAge = stopped.age;
    } catch (const Failure& failure) {
      ended_ = true;
      summary_.ok = false;
      summary_.errorNumber = failure.errorNumber();
      summary_.stopAge = age_;
      summary_.status = modelFailureStatus(failure.errorNumber(), age_);
    }
  }

  const CoefficientSet& c_;
  const Regime& regime_;
  Summary summary_;
  RowMaker rows_;
  ThinningSchedule schedule_;
  std::optional<Single> age_;  // of the row being made, once known
  Projection projection_;
  ProjectedStand current_;
  bool forward_ = true;
  RowKind kind_ = RowKind::start;
  bool ended_ = false;
};

}  // namespace

Summary growStand(const CoefficientSet& c, const StandEntry& entry, const Regime& regime,
                  const std::function<void(const YieldRow&)>& row) {
  StandRun run(c, entry, regime, row);
  while (!run.ended()) run.growAYear();
  return run.summary();
}

std::vector<Summary> growStandUnderRegimes(
    const CoefficientSet& c, const StandEntry& entry, std::span<const Regime> regimes,
    const std::function<void(std::size_t regime, const YieldRow&)>& row) {
  std::vector<std::function<void(const YieldRow&)>> rowsOf;
  rowsOf.reserve(regimes.size());
  std::vector<std::unique_ptr<StandRun>> runs;
  runs.reserve(regimes.size());
  for (std::size_t r = 0; r < regimes.size(); ++r) {
    rowsOf.emplace_back([&row, r](const YieldRow& made) { row(r, made); });
    runs.push_back(std::make_unique<StandRun>(c, entry, regimes[r], rowsOf.back()));
  }
  for (bool growing = true; growing;) {
    growing = false;
    for (const std::unique_ptr<StandRun>& run : runs) {
      if (run->ended()) continue;
      run->growAYear();
      growing = true;
    }
  }
  std::vector<Summary> summaries;
  summaries.reserve(runs.size());
  for (const std::unique_ptr<StandRun>& run : runs) summaries.push_back(run->summary());
  return summaries;
}

std::string stoppedRunMessage(const StandEntry& stand, const Regime& regime,
                              const Summary& summary) {
  return "stand \"" + stand.id + "\", regime \"" + regime.name + "\": " + summary.status;
}

}  // namespace radiata
