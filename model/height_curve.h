// The height–age–site index curve: H^c = A · (1 − exp(−rate · (t − t0))), with c = heightExp,
// A = heightAsym, t0 = ageShift; site index is the top height at age 20. Heights and site indices
// in m, ages in years, the site rate per year. Each function fails (Failure 5) for a height or site
// index at or above the asymptote, about 51.75 m.
#pragma once

#include "model/coefficients.h"

namespace radiata {

Single estimateSiteIndex(const CoefficientSet& c, Single age, Single topHeight);
Single estimateAge(const CoefficientSet& c, Single siteIndex, Single topHeight);
Single estimateTopHeight(const CoefficientSet& c, Single siteIndex, Single age);
Single siteRate(const CoefficientSet& c, Single siteIndex);

}  // namespace radiata
