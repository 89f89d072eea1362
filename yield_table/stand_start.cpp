/*
 * Turns a stand list entry into the stand a projection starts from and lists the values the model
 * filled in. The completion case recorded in the description is what later selects the estimates,
 * so nothing is compared with the entry again.
 */
#include "yield_table/stand_start.h"

namespace radiata {

StandStart standStart(const CoefficientSet& c, const StandEntry& e) {
  const StandDescription d = completeDescription(c, e.siteIndex, e.age, e.topHeight);
  return {d, startingStand(c, d, e.stocking, e.basalArea)};
}

std::vector<std::pair<std::string, Single>> estimatesOf(const StandStart& start) {
  const StandDescription& d = start.description;
  switch (d.completion) {
    case Completion::siteIndexEstimated:
      return {{"site_index_m", d.siteIndex}};
    case Completion::ageEstimated:
      return {{"age_yr", d.age}};
    case Completion::topHeightEstimated:
      return {{"top_height_m", d.topHeight}};
    case Completion::startsAtSevenMetres:
      // These three come from the stand, not the description, because the basal area exists only
      // there.
      return {{"age_yr", start.stand.age},
              {"top_height_m", start.stand.topHeight},
              {"ba_m2_ha", start.stand.basalArea}};
    case Completion::allGiven:
    case Completion::insufficient:
      break;
  }
  return {};
}

}  // namespace radiata
