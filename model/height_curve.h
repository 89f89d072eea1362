// The height–age–site index curve: H^c = A · (1 − exp(−rate · (t − t0))), with c = heightExp,
// A = heightAsym, t0 = ageShift; site index is the top height at the base age of 20 years. The
// curve starts from zero height at age t0 and rises towards the asymptote A^(1/c), about 51.75 m.
// Heights and site indices in m, ages in years, the site rate per year. Each function is one
// expression, rounded once to single precision.
//
// Every estimate fails with 5 for a height or site index at or above the asymptote (a logarithm or
// a fractional power of a value that is no longer positive) and for a negative one, as a
// ModelFailure of its step (siteIndexEstimate, ageEstimate, topHeightEstimate); nothing is checked
// beforehand. Each function below names its other failures.
#pragma once

#include "model/coefficients.h"

namespace radiata {

// The top height at age 20 of the curve through (age, topHeight). estimateSiteIndex(20, H) is H.
// Also fails (siteIndexEstimate) for an age at or before t0, about −2.58 years: with 11 at t0
// itself, with 6 or 5 before it.
Single estimateSiteIndex(const CoefficientSet& c, Single age, Single topHeight);

// The age at which the curve of siteIndex reaches topHeight. A height small against the site index
// gives an age below zero (as low as t0), returned as it is: site index 30 with 0.5 m gives about
// −0.33 years. A top height of 0 gives t0. Also fails (ageEstimate) for a site index of 0: with 11,
// or 6 with a top height of 0 too.
Single estimateAge(const CoefficientSet& c, Single siteIndex, Single topHeight);

// The top height of the curve of siteIndex at age. estimateTopHeight(SI, 20) is SI; at age t0 it is
// 0. Also fails (topHeightEstimate) with 5 for an age before t0.
Single estimateTopHeight(const CoefficientSet& c, Single siteIndex, Single age);

// The site rate of siteIndex, per year: −ln(1 − siteIndex^c / A) / (20 − t0); about 0.0709 for
// site index 30; 0 for a site index of 0. Raises the arithmetic's own failure, with no step (it is
// a part of the growth factors' step): 5 for a site index at or above the asymptote, or below 0.
Single siteRate(const CoefficientSet& c, Single siteIndex);

}  // namespace radiata
