#include "model/stand_description.h"

#include "model/height_curve.h"
#include "model/model_failure.h"

namespace radiata {

StandDescription completeDescription(const CoefficientSet& c, Single siteIndex, Single age,
                                     Single topHeight) {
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

}  // namespace radiata
