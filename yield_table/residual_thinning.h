// A thinning of a yield table: the residual a rule asks of the stand it meets, and the stand
// thinned to it with what was removed.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"
#include "yield_table/regime.h"
#include "yield_table/yield_row.h"

namespace radiata {

// The residual stocking (stems/ha) and basal area (m²/ha); a value of zero or less is derived.
struct Residual {
  Single stocking;
  Single basalArea;
};

// The residual the rule asks of the stand: its stocking and basal area, or after removing its
// percentage of the basal area.
Residual residualFor(const ThinningRule& rule, const Stand& stand);

// Whether a value given of the residual lies above the stand's own: such a thinning would add
// trees or basal area, and is not done.
bool isAboveStand(const Residual& residual, const Stand& stand);

// Whether the residual takes something out of the stand: no value given above the stand's own,
// and one below it.
bool removesFrom(const Residual& residual, const Stand& stand);

struct ThinnedStand {
  ProjectedStand residual;
  RemovedValues removed;  // the removed mean diameter none when no tree was removed
  Work volumeRemoved;     // m³/ha: the volume before less the volume after, unrounded
};

// The stand thinned to the residual. Fails as thin and removedMeanDbhUnrounded do.
ThinnedStand thinToResidual(const CoefficientSet& c, const ProjectedStand& before,
                            const Residual& residual);

}  // namespace radiata
