// Measures derived from the stand rather than projected: the mean diameter, the volume, and the
// basal area of a stand that starts when its top height reaches 7 m.
#pragma once

#include "model/stand.h"

namespace radiata {

// Mean diameter at breast height (cm) of the tree of mean basal area: sqrt(basalArea / (pi ·
// stocking)) · 200. Fails in step meanDiameter for a zero stocking (11, or 6 with a zero basal area
// too), when basalArea / (pi · stocking) is negative (5) and when the diameter leaves the
// single-precision range (6). 18 m²/ha of 800 stems/ha give about 16.93 cm.
Single meanDbh(const Stand& stand);

// Stand volume (m³/ha): ((0.160008 / sqrt(stocking) + 0.276295) · topHeight + 1.26446) · basalArea.
// Fails in step volume for a zero (11) or negative (5) stocking, and with 6 when the volume leaves
// the single-precision range. 25 m²/ha of 1,000 stems/ha at 21.84 m give about 185.2 m³/ha.
Single standVolume(const Stand& stand);

// Basal area (m²/ha) of a stand of this stocking when its top height reaches 7 m: 0.007943 ·
// stocking below 1711.22 stems/ha, (ln(stocking) · 44.614 − 0.0181285 · stocking) − 287.535 from
// there on; the line is the tangent of the logarithmic branch at 1711.22. The logarithmic branch
// peaks at about 16.21 near 2,461 stems/ha and is negative beyond about 5,193 stems/ha. Never fails
// (its step would be basalAreaAt7m): a zero or negative stocking gives 0 or less, from the line.
Single basalAreaAt7m(Single stocking);

}  // namespace radiata
