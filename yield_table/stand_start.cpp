#include "yield_table/stand_start.h"

#include "model/height_curve.h"
#include "model/stand_measures.h"

namespace radiata {

StandStart standStart(const CoefficientSet& c, const StandEntry& e) {
  const StandDescription d = completeDescription(c, e.siteIndex, e.age, e.topHeight);
  Stand s{d.siteIndex, d.age, d.topHeight, e.stocking, e.basalArea};
  if (d.completion == Completion::startsAtSevenMetres) {
    s.topHeight = startingTopHeight;
    s.age = estimateAge(c, s.siteIndex, s.topHeight);
    s.basalArea = basalAreaAt7m(s.stocking);
  }
  return {d, s};
}

}  // namespace radiata
