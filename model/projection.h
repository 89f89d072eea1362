// The projection engine: starts a projection for a stand (the set-up of its site, its transformed
// state, and the move of a fractional age to the nearest whole year) and moves it forwards and
// backwards in whole years. Growth runs in site time (years times the site rate) along two growth
// modes, whose amplitudes are y(k) = Σ eigC(i,k)·x(i) and which change by exp(lambda(k) · s) over
// s units of site time, and the height amplitude x3, which changes by exp(−s). Every value named
// here is stored in single precision when it is computed.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// The yearly factors of a site: the rate per year, the factors pure numbers (a year's change).
struct GrowthFactors {
  Single rate;           // the site rate, per year
  Single modeFactor[2];  // exp(lambda1 · rate), exp(lambda2 · rate)
  Single heightDecay;    // exp(−rate)
};

// Built once per projection from the site index. stepFwd[i][j] multiplies x(i+1) in the new
// x(j+1), one year forward; stepBack likewise one year back. There is no third column: x3 moves by
// the height decay alone. The elements are pure numbers, as the state is (stand.h).
struct ProjectionSetUp {
  GrowthFactors factors;
  Single stepFwd[3][2];
  Single stepBack[3][2];
};

struct Projection {
  ProjectionSetUp setUp;
  ProjectedStand start;  // the stand at a whole age, with its transformed state
};

// Starts the projection of a completed stand, in its steps:
//   growthFactors       the site rate, the mode factors and the height decay; fails with 5 for a
//                       site index at or above the asymptote of the height curve, or below 0;
//   forwardModeTerm, backwardModeTerm, forwardHeightTerm, backwardHeightTerm
//                       the transition matrices, column by column and row by row, each element
//                       cleared and then given the forward and the backward term of mode 1, then
//                       those of mode 2; afterwards, column by column, row 3 takes the forward and
//                       the backward height term; each partial sum stored before the next term
//                       (with the factors of a real site nothing fails here; hand-made
//                       coefficients can make a forward term fail with 6, a backward one with 11
//                       for a mode factor or height decay of 0);
//   initialState        x1 = (basalArea^fwdExp1 · stocking^fwdExp2) · topHeight^fwdExp3,
//                       x2 = stocking^stockingExp − stockingShift, x3 = topHeight^heightExp −
//                       heightAsym; fails with 5 for a negative value or a zero stocking;
//   and, only for an age that is not whole:
//   alignmentStep       s = (floor(age + 0.5) − age) · rate and the new age floor(age + 0.5);
//   alignedAmplitudes   y1 = exp(lambda1 · s) · ((eigC(1,1)·x1 + eigC(2,1)·x2) + eigC(3,1)·x3),
//                       y2 likewise with mode 2, y3 = exp(−s) · x3;
//   alignedState        x1 = (eigD(1,1)·y1 + eigD(2,1)·y2) + eigD(3,1)·y3, x2 likewise, x3 = y3;
//   alignedStand        basal area, stocking and top height from the state; fails with 5 when the
//                       move to the year below takes x1 below zero (0.001 m²/ha of 800 stems/ha at
//                       age 12.3) or passes the start of height growth (transforms.h);
//   the alignment's other steps fail only with 6, which hand-made coefficients can reach.
// Site index 29 at age 12.3 with 800 stems/ha and 18 m²/ha of top height 17.51862 m starts at
// age 12 with about 802 stems/ha, 17.0 m²/ha and 17.0 m.
Projection startProjection(const CoefficientSet& c, const Stand& stand);

// The whole year a projection of a stand of this age starts at: the nearest, halves up
// (floor(age + 0.5)); 12.3 gives 12, 12.5 gives 13. Fails only with 6, beyond the single range.
Single wholeYearOf(Single age);

enum class Direction { forward, backward };

// The stand one year on (forward) or one year earlier (backward), in three steps: the new x1 and
// x2 from the old state (forwardTransition, backwardTransition); x1 stored, x3 multiplied (forward)
// or divided (backward) by the height decay, then basal area and stocking from the state
// (forwardBasalAreaAndStocking, backwardBasalAreaAndStocking); then the top height
// (forwardTopHeight, backwardTopHeight). The age moves by one year. Going back fails with 5 once x1
// falls below zero or the projection passes the start of height growth, in
// backwardBasalAreaAndStocking; going forward fails the same way (forwardBasalAreaAndStocking, 5)
// only for a stand far outside the model's range, whose x1 falls below zero: 1e-10 stems/ha, say.
// The other steps fail only with 6, for a state whose values leave the single-precision range.
ProjectedStand stepYear(const CoefficientSet& c, const ProjectionSetUp& setUp,
                        const ProjectedStand& from, Direction direction);

}  // namespace radiata
