// Completing a stand description: any two of site index, age and top height give the third from
// the height curve; all three are kept as given (and checked against each other by the caller); a
// site index alone starts the stand where its top height reaches 7 m. A value of zero or less is
// not given.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// The top height (m) at which a stand described by its site index alone starts.
inline constexpr Single startingTopHeight = 7.0f;

enum class Completion {
  siteIndexEstimated,   // from age and top height
  ageEstimated,         // from site index and top height
  topHeightEstimated,   // from site index and age
  allGiven,             // nothing estimated
  startsAtSevenMetres,  // a site index alone: the age at startingTopHeight is estimateAge's
                        // (the description keeps the age and top height as given)
  insufficient,         // no site index, and not both age and top height
};

struct StandDescription {
  Single siteIndex;  // m
  Single age;        // years
  Single topHeight;  // m
  Completion completion;
};

// The description with its missing value estimated, in this order of tests: without a site index,
// it is estimated when age and top height are both given (else insufficient); with one, a missing
// age is estimated from the top height (or, with no top height either, the stand starts at 7 m);
// then a missing top height from the age. Fails in step missingSiteIndex, missingAge or
// missingTopHeight where the estimate fails (a value at or above the curve's asymptote, 5); with
// positive values nothing else fails, and insufficient and startsAtSevenMetres never fail.
//   completeDescription(c, 29, 12.3, 0) is {29, 12.3, 17.51862, topHeightEstimated}
StandDescription completeDescription(const CoefficientSet& c, Single siteIndex, Single age,
                                     Single topHeight);

// Where a stand described by its site index alone starts: the age at which its top height reaches
// startingTopHeight, from the height curve, and that top height. Fails as estimateAge does
// (ageEstimate, 5 for a site index of 53 m or more, whose curve never reaches 7 m).
//   startingPoint(c, 30) is {5.541935, 7}
struct StartingPoint {
  Single age;        // years
  Single topHeight;  // m
};
StartingPoint startingPoint(const CoefficientSet& c, Single siteIndex);

// The stand a projection starts from, of a completed description and the stocking and basal area
// given: a stand described by its site index alone at its starting point, with the basal area
// basalAreaAt7m gives its stocking (the basal area given is not used); any other as described.
// The age is as described, not yet moved to a whole year (startProjection does that). Fails as
// startingPoint does.
Stand startingStand(const CoefficientSet& c, const StandDescription& description, Single stocking,
                    Single basalArea);

}  // namespace radiata
