// The growth model's 25 built-in coefficients and the model constant pi.
#pragma once

#include "arithmetic/arithmetic.h"

namespace radiata {

// Indices are 0-based: fwdExp[0] is the exponent of basal area, eigC[i][k] is the weight of state
// component x(i+1) in the amplitude of growth mode k+1, eigD[k][j] the weight of amplitude k+1 in
// state component x(j+1) (k = 2 is the height amplitude, x3 itself). The matrix with columns
// eigC[.][0], eigC[.][1], (0, 0, 1) and the one with rows eigD[0], eigD[1], eigD[2] (each with a
// third element 0, 0, 1) are inverse to each other, so a year back undoes a year forward. Every
// coefficient is a pure number but ageShift, in years; like the transformed state (stand.h), the
// shifts are pure numbers made from values in stems/ha and m.
struct CoefficientSet {
  Single fwdExp[3];      // exponents of basal area, stocking and top height in x1
  Single backExp[3];     // exponents of x1, x2 + stockingShift and x3 + heightAsym in basal area
  Single eigC[3][2];     // weights of the state components in the growth-mode amplitudes
  Single eigD[3][2];     // weights of the amplitudes in the state components
  Single stockingExp;    // exponent of stocking in x2
  Single heightExp;      // exponent of top height in x3 and in the height curve
  Single lambda1;        // rate of growth mode 1 per unit of site time (years × site rate)
  Single lambda2;        // rate of growth mode 2 per unit of site time
  Single stockingShift;  // subtracted in x2 from stocking^stockingExp, stocking in stems/ha
  Single heightAsym;     // asymptote of topHeight^heightExp, top height in m (about 51.75 m)
  Single ageShift;       // age (years) at which the height curve starts from zero height
};

// The built-in coefficient list, taken in its list order: for each state component i in turn
// fwdExp, backExp, eigC(i,1), eigD(i,1), eigC(i,2), eigD(i,2); then stockingExp, heightExp,
// lambda1, lambda2, stockingShift, heightAsym, ageShift. Each member holds the single-precision
// value of its decimal. Never fails.
CoefficientSet loadCoefficients();

// The program's own value of pi, used for every mean diameter: 3.14159 in single precision, not
// the full-precision constant.
inline constexpr Single pi = 3.14159f;

}  // namespace radiata
