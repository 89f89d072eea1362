/*
 * Sorts a description by which values are above zero, fills the missing one from the height curve
 * and records the case in completion. startingStand later reads that record, not the values, to
 * choose between the stand as described and the 7 m start.
 */
#include "model/stand_description.h"

#include "model/height_curve.h"
#include "model/model_failure.h"
#include "model/stand_measures.h"

namespace radiata {

StandDescription completeDescription(const CoefficientSet& c, Single siteIndex, Single age,
                                     Single topHeight) {
  // allGiven holds unless a branch below replaces it.
  StandDescription d{siteIndex, age, topHeight, Completion::allGiven};
  if (d.siteIndex <= 0) {
    if (d.age <= 0 || d.topHeight <= 0) {
      d.completion = Completion::insufficient;
    } else {
      d.siteIndex = inStep(ModelStep::missingSiteIndex,
                           [&] { return estimateSiteIndex(c, d.age, d.topHeight); });
      d.completion = Completion::siteIndexEstimated;
    }
  } else if (d.age <= 0) {
    if (d.topHeight <= 0) {
      d.completion = Completion::startsAtSevenMetres;
    } else {
      d.age =
          inStep(ModelStep::missingAge, [&] { return estimateAge(c, d.siteIndex, d.topHeight); });
      d.completion = Completion::ageEstimated;
    }
  } else if (d.topHeight <= 0) {
    d.topHeight = inStep(ModelStep::missingTopHeight,
                         [&] { return estimateTopHeight(c, d.siteIndex, d.age); });
    d.completion = Completion::topHeightEstimated;
  }
  return d;
}

StartingPoint startingPoint(const CoefficientSet& c, Single siteIndex) {
  return {estimateAge(c, siteIndex, startingTopHeight), startingTopHeight};
}

Stand startingStand(const CoefficientSet& c, const StandDescription& d, Single stocking,
                    Single basalArea) {
  // An insufficient description takes this branch too, missing values and all; ruling it out is
  // left to the caller.
  if (d.completion != Completion::startsAtSevenMetres) {
    return {d.siteIndex, d.age, d.topHeight, stocking, basalArea};
  }
  const StartingPoint start = startingPoint(c, d.siteIndex);
  // For example, 800 stems/ha start with 0.007943 · 800, about 6.35 m²/ha, whatever basal area was
  // passed.
  return {d.siteIndex, start.age, start.topHeight, stocking, basalAreaAt7m(stocking)};
}

}  // namespace radiata
