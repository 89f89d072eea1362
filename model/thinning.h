// The thinning response: completes the residual stand from whichever of its stocking and basal
// area the forester gave, by the thinning relation
//   ln(Br / B0) = −31.891 · H^−0.2833 · (Nr^−0.094574 − N0^−0.094574),
// with N0, B0 the stand just before the thinning, Nr, Br the residual stand and H the top height,
// which the thinning leaves as it is. Then recomputes x1 and x2 of the transformed state.
#pragma once

#include "coefficients.h"
#include "stand.h"

namespace radiata {

struct ResidualStand {
  Single stocking;   // Nr, stems/ha
  Single basalArea;  // Br, m²/ha
};

// A residual value of 0 or less is unknown; at least one must be known. An unknown basal area is
// derived from the stocking, else an unknown stocking from the basal area; two known values stand
// as given, whether or not they agree with the relation. A residual value above the one before is
// accepted and gives one above the one before. Fails when the residual basal area is very far above
// the one before (5, about a thousand times for 1,000 stems/ha at 22 m), or 6 when the derived
// stocking leaves the single-precision range.
ResidualStand completeResidualStand(Single stockingBefore, Single basalAreaBefore, Single topHeight,
                                    Single residualStocking, Single residualBasalArea);

// Recomputes x1 and then x2 from the residual stand and the top height, as toState does; x3 is
// left as it is.
void recomputeThinnedState(const CoefficientSet& c, const ResidualStand& residual, Single topHeight,
                           TransformedState& state);

// The whole response: completeResidualStand, then recomputeThinnedState; gives the residual stand.
ResidualStand thinningResponse(const CoefficientSet& c, Single stockingBefore,
                               Single basalAreaBefore, Single topHeight, Single residualStocking,
                               Single residualBasalArea, TransformedState& state);

}  // namespace radiata
