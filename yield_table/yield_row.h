// The rows of a yield table and the summary of one stand under one regime.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arithmetic/arithmetic.h"
#include "model/reliable_range.h"

namespace radiata {

enum class RowKind {
  start,   // the first age
  grow,    // each age after it
  before,  // a thinning age: the stand as grown
  after,   // a thinning age: the residual stand, with what was removed
};

// What a thinning removed, each the single-precision value of the stand before less the residual
// stand; rounded as the interactive program's removal report rounds them (stems and m³ to the
// whole, m²/ha and cm to a tenth), they are its figures.
struct RemovedValues {
  Single stocking = 0.0f;         // stems/ha
  Single basalArea = 0.0f;        // m²/ha
  std::optional<Single> meanDbh;  // cm, of the removed trees; none when no tree was removed
  Single volume = 0.0f;           // m³/ha
};

struct YieldRow {
  Single age = 0.0f;  // years
  RowKind kind = RowKind::grow;
  Single topHeight = 0.0f;               // m
  Single stocking = 0.0f;                // stems/ha
  Single basalArea = 0.0f;               // m²/ha
  Single meanDbh = 0.0f;                 // cm
  Single volume = 0.0f;                  // m³/ha
  std::optional<RemovedValues> removed;  // on an `after` row only
  Single totalProduction = 0.0f;         // m³/ha: the standing volume and all volume removed
  std::optional<Single> mai;  // m³/ha/yr: total production over age; none at an age of 0 or less
  // m³/ha/yr: the change of total production since the previous table age, per year; none on the
  // rows of the first age.
  std::optional<Single> pai;
  Caution caution;  // where the stand lies outside the model's reliable range
};

struct Summary {
  std::string status;  // "ok", or what stopped the run and at which age
  bool ok = true;
  std::optional<int> errorNumber;  // when the model stopped the run: its error number (5, 6, 11)
  std::optional<Single> stopAge;   // years: the age at which the run stopped, when it had one
  bool anyRow = false;   // false when the run stopped before its first row: no figures below
  Single endAge = 0.0f;  // years: the age of the last row
  Single volume = 0.0f;  // m³/ha at the last row
  Single totalProduction = 0.0f;    // m³/ha at the last row
  Single removedVolume = 0.0f;      // m³/ha, all thinnings together
  std::optional<Single> maxMai;     // m³/ha/yr: the culmination of mean annual increment
  std::optional<Single> maxMaiAge;  // years: where it culminates (the biological rotation age)
  // Whether MAI reached its maximum and fell after it before the last row: only then is
  // maxMaiAge the biological rotation age, not the end of the run.
  bool maiCulminated = false;
  // How the stand started: the first row's age and top height, its site index, and which of site
  // index, age and top height were estimated (column names joined by ";", empty for none). None
  // when the run stopped before.
  std::optional<Single> startAge;        // years
  std::optional<Single> startTopHeight;  // m
  std::optional<Single> siteIndex;       // m
  std::string estimated;
  int thinningsDone = 0;
  // What the run met on its way, in plain words: a thinning passed, overdue or skipped, a trigger
  // not reached, the first age outside the model's reliable range.
  std::vector<std::string> notes;
};

// A figure of the summary taken at the last row (endAge, volume, totalProduction, removedVolume):
// none when the run stopped before its first row, and so has no last row.
inline std::optional<Single> atLastRow(const Summary& summary, Single Summary::*figure) {
  if (!summary.anyRow) return std::nullopt;
  return summary.*figure;
}

}  // namespace radiata
