// Between the stand and its transformed state, in which growth is linear. Basal area in m²/ha,
// stocking in stems/ha, top height in m; the state is pure numbers. Each formula is one expression,
// rounded once when stored, which fails with 6 beyond the single-precision range. These functions
// raise the arithmetic's own failure, with no step: the operations that use them (startProjection,
// stepYear, thin) name theirs.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// x1 = (basalArea^fwdExp1 · stocking^fwdExp2) · topHeight^fwdExp3;
// x2 = stocking^stockingExp − stockingShift; x3 = topHeight^heightExp − heightAsym.
// Fails with 5 for a negative basal area, stocking or top height, or a zero stocking.
TransformedState toState(const CoefficientSet& c, Single basalArea, Single stocking,
                         Single topHeight);

// The first two formulas of toState on their own, as a thinning recomputes them.
Single basalAreaComponent(const CoefficientSet& c, Single basalArea, Single stocking,
                          Single topHeight);                         // x1
Single stockingComponent(const CoefficientSet& c, Single stocking);  // x2
// Each fails as toState does: basalAreaComponent with 5 for a negative value or a zero stocking,
// stockingComponent with 5 for a stocking of 0 or less.

struct BasalAreaAndStocking {
  Single basalArea;  // m²/ha
  Single stocking;   // stems/ha
};

// fromState in its two parts: basal area and stocking first, then top height.
// basalArea = (x1^backExp1 · (x2 + stockingShift)^backExp2) · (x3 + heightAsym)^backExp3;
// stocking = (x2 + stockingShift)^(1/stockingExp). Fails with 5 once x1 < 0, x2 + stockingShift
// <= 0 or x3 + heightAsym <= 0: a backward projection fails here once x1 falls below zero or the
// projection passes the start of height growth.
BasalAreaAndStocking basalAreaAndStockingFromState(const CoefficientSet& c,
                                                   const TransformedState& state);
// topHeight = (x3 + heightAsym)^(1/heightExp). Fails with 5 for x3 + heightAsym < 0.
Single topHeightFromState(const CoefficientSet& c, const TransformedState& state);

struct StandValues {
  Single basalArea;  // m²/ha
  Single stocking;   // stems/ha
  Single topHeight;  // m
};

// The whole of fromState: both parts in turn. It inverts toState to single-precision rounding;
// stocking comes back least exactly, as x2 + stockingShift is a small difference near 5.6.
StandValues fromState(const CoefficientSet& c, const TransformedState& state);

}  // namespace radiata
