/*
 * Solves one curve for a different unknown in each function: 1 − H^c / A shrinks as a power of the
 * time since ageShift, so two ages on one curve are linked by the ratio of their times alone, and
 * only siteRate needs the rate itself.
 */
#include "model/height_curve.h"

#include "model/model_failure.h"

namespace radiata {

// The base age of the site index, in years.
constexpr int baseAge = 20;

Single estimateSiteIndex(const CoefficientSet& c, Single age, Single topHeight) {
  return inStep(ModelStep::siteIndexEstimate, [&] {
    // At age 20 p is 1, which gives topHeight back.
    const Work p = (baseAge - c.ageShift) / (age - c.ageShift);
    const Work q = pow(1 - pow(topHeight, c.heightExp) / c.heightAsym, p);
    return store(pow((1 - q) * c.heightAsym, 1 / Work(c.heightExp)));
  });
}

Single estimateAge(const CoefficientSet& c, Single siteIndex, Single topHeight) {
  return inStep(ModelStep::ageEstimate, [&] {
    // Equal heights make u / v the base age less ageShift, 22.5793, so the age is 20.
    const Work u = (baseAge - c.ageShift) * ln(1 - pow(topHeight, c.heightExp) / c.heightAsym);
    const Work v = ln(1 - pow(siteIndex, c.heightExp) / c.heightAsym);
    return store(u / v + c.ageShift);
  });
}

Single estimateTopHeight(const CoefficientSet& c, Single siteIndex, Single age) {
  return inStep(ModelStep::topHeightEstimate, [&] {
    const Work p = (age - c.ageShift) / (baseAge - c.ageShift);
    const Work q = pow(1 - pow(siteIndex, c.heightExp) / c.heightAsym, p);
    return store(pow((1 - q) * c.heightAsym, 1 / Work(c.heightExp)));
  });
}

Single siteRate(const CoefficientSet& c, Single siteIndex) {
  return store(-ln(1 - pow(siteIndex, c.heightExp) / c.heightAsym) / (baseAge - c.ageShift));
}

}  // namespace radiata
