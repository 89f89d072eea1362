// The thinning response: completes the residual stand from whichever of its stocking and basal
// area the forester gave, by ln(Br / B0) = −31.891 · H^−0.2833 · (Nr^−0.094574 − N0^−0.094574).
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

struct ResidualStand {
  Single stocking;   // Nr, stems/ha
  Single basalArea;  // Br, m²/ha
};

// A residual value of 0 or less is unknown; at least one must be known. An unknown basal area is
// derived from the stocking, else an unknown stocking from the basal area; two known values stand
// as given. Fails when the residual basal area is very far above the one before (5, or 6 when the
// derived stocking leaves the single-precision range).
ResidualStand completeResidualStand(Single stockingBefore, Single basalAreaBefore,
                                    Single topHeight, Single residualStocking,
                                    Single residualBasalArea);

// Recomputes x1 and then x2 from the residual stand; x3 is left as it is.
void recomputeThinnedState(const CoefficientSet& c, const ResidualStand& residual,
                           Single topHeight, TransformedState& state);

}  // namespace radiata
