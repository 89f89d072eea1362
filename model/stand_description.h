// Completing a stand description: any two of site index, age and top height give the third from
// the height curve; all three are kept as given (and checked against each other by the caller); a
// site index alone starts the stand where its top height reaches 7 m. A value of zero or less is
// not given.
#pragma once

#include "model/coefficients.h"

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

}  // namespace radiata
