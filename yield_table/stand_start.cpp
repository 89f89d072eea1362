#include "yield_table/stand_start.h"

namespace radiata {

StandStart standStart(const CoefficientSet& c, const StandEntry& e) {
  const StandDescription d = completeDescription(c, e.siteIndex, e.age, e.topHeight);
  return {d, startingStand(c, d, e.stocking, e.basalArea)};
}

}  // namespace radiata
