/*
 * Turns a thinning rule into the residual it asks of a given stand, tells whether that removes
 * anything, and carries the thinning out. thinStand calls removesFrom before thinToResidual, so a
 * residual above the stand is skipped with a note.
 */
#include "yield_table/residual_thinning.h"

#include <optional>

#include "model/thinning.h"

namespace radiata {

Residual residualFor(const ThinningRule& rule, const Stand& s) {
  if (!rule.byPercent) return {rule.stocking, rule.basalArea};
  // Removing nothing leaves the stand as it is, both values given.
  if (rule.removeBasalAreaPercent == 0) return {s.stocking, s.basalArea};
  // Removing 25 percent from 40 m2/ha leaves 40 * 75 / 100 = 30. The zero stocking is left to be
  // derived.
  return {0.0f, store(s.basalArea * (100 - rule.removeBasalAreaPercent) / 100)};
}

bool isAboveStand(const Residual& residual, const Stand& s) {
  return residual.stocking > s.stocking || residual.basalArea > s.basalArea;
}

bool removesFrom(const Residual& residual, const Stand& s) {
  if (isAboveStand(residual, s)) return false;
  // The tests above zero keep a value that was not given from counting as a removal: a residual of
  // 0 sph is not below the stand's 800.
  return (residual.stocking > 0 && residual.stocking < s.stocking) ||
         (residual.basalArea > 0 && residual.basalArea < s.basalArea);
}

ThinnedStand thinToResidual(const CoefficientSet& c, const ProjectedStand& before,
                            const Residual& residual) {
  const Thinning thinning = thin(c, before, residual.stocking, residual.basalArea);
  const Stand& b = before.stand;
  const Stand& r = thinning.residual.stand;
  RemovedValues removed{store(b.stocking - r.stocking), store(b.basalArea - r.basalArea),
                        std::nullopt, store(thinning.volumeBefore - thinning.volumeAfter)};
  if (r.stocking != b.stocking) removed.meanDbh = removedMeanDbhUnrounded(b, r);
  return {thinning.residual, removed, thinning.volumeBefore - thinning.volumeAfter};
}

}  // namespace radiata
