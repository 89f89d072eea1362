// The thinning response: completes the residual stand from whichever of its stocking and basal
// area the forester gave, by the thinning relation
//   ln(Br / B0) = −31.891 · H^−0.2833 · (Nr^−0.094574 − N0^−0.094574),
// with N0, B0 the stand just before the thinning, Nr, Br the residual stand and H the top height,
// which the thinning leaves as it is; recomputes x1 and x2 of the transformed state; and tells what
// the thinning removed, rounded as its report shows it.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// What a thinning removed, per hectare, each value rounded halves up.
struct Removal {
  Single stocking;   // stems/ha, to the whole stem: floor(N0 − Nr + 0.5)
  Single basalArea;  // m²/ha, to a tenth: floor((B0 − Br) · 10 + 0.5) / 10
  Single volume;     // m³/ha, to the whole m³: floor(V0 − Vr + 0.5)
};

struct Thinning {
  ProjectedStand residual;
  Removal removed;
  Single volumeBefore;  // m³/ha, of the stand before the thinning
  Single volumeAfter;   // m³/ha, of the residual stand
};

// Thins the stand to the residual stocking and basal area given; a value of 0 or less is unknown,
// and at least one must be known (with neither, it fails with 5 in residualStand). An unknown basal
// area is derived from the stocking, else an unknown stocking from the basal area (step
// residualStand); two known values stand as given, whether or not they agree with the relation. A
// residual value above the one before is accepted and gives one above the one before. Then x1 and
// x2 are recomputed from the residual stand (thinnedState), x3 staying as it is, both stands'
// volumes are worked out (volume), and the removal (removal).
// Fails in residualStand when the residual basal area is very far above the one before (5, about a
// thousand times for 1,000 stems/ha at 22 m), or 6 when the derived stocking leaves the
// single-precision range; in volume as standVolume does, for either stand (a stand before without
// stocking, 11; a volume beyond the single-precision range, 6); in thinnedState for a top height
// below zero (5), which no projection gives.
//   Site index 29 projected to age 15 (776.24 stems/ha, 26.838 m²/ha, 21.840 m) and thinned to 500
//   stems/ha leaves about 19.9 m²/ha; the removal is 276 stems/ha, 7 m²/ha and 51 m³/ha.
Thinning thin(const CoefficientSet& c, const ProjectedStand& before, Single residualStocking,
              Single residualBasalArea);

// The mean diameter (cm) of the removed trees, to a tenth: floor(sqrt((B0 − Br) / ((N0 − Nr) ·
// pi)) · 2000 + 0.5) / 10. Fails in step removedMeanDiameter when no stocking was removed (6 when
// no basal area was either, 11 otherwise) and when the removed stocking and basal area have
// opposite signs (5). Apart from the removal, because it is the one figure that can fail: the
// report shows the others first.
Single removedMeanDbh(const Stand& before, const Stand& residual);

// The same mean diameter (cm) unrounded, as a table of figures holds it: sqrt((B0 − Br) / ((N0 −
// Nr) · pi)) · 200, stored once. Fails as removedMeanDbh does.
Single removedMeanDbhUnrounded(const Stand& before, const Stand& residual);

}  // namespace radiata
