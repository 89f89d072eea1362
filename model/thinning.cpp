/*
 * Turns a stand and one or two residual values into the thinned stand, ready to be grown on, with
 * its volumes and the removal. The residual is completed first, since the state, the second volume
 * and the removal all depend on it.
 */
#include "model/thinning.h"

#include "model/model_failure.h"
#include "model/stand_measures.h"
#include "model/transforms.h"

namespace radiata {
namespace {

struct ResidualValues {
  Single stocking;   // Nr, stems/ha
  Single basalArea;  // Br, m²/ha
};

ResidualValues completeResidual(Single n0, Single b0, Single h, ResidualValues residual) {
  // Basal area is tested first, so with both values unknown it is the power of a zero or negative
  // stocking here that fails.
  if (residual.basalArea <= 0) {
    const Single nr = residual.stocking;
    residual.basalArea = store(
        exp((pow(h, -0.2833f) * (pow(nr, -0.094574f) - pow(n0, -0.094574f))) * -31.891f) * b0);
  } else if (residual.stocking <= 0) {
    const Single br = residual.basalArea;
    // The same relation solved for Nr: 0.03135681 is 1 / 31.891 and −10.57373 is 1 / −0.094574, so
    // these constants must change together with those above.
    residual.stocking =
        store(pow(pow(n0, -0.094574f) - (pow(h, 0.2833f) * ln(br / b0)) * 0.03135681f, -10.57373f));
  }
  return residual;
}

}  // namespace

Thinning thin(const CoefficientSet& c, const ProjectedStand& before, Single residualStocking,
              Single residualBasalArea) {
  const Stand& s0 = before.stand;
  Thinning t;
  t.volumeBefore = standVolume(s0);
  const ResidualValues residual = inStep(ModelStep::residualStand, [&] {
    return completeResidual(s0.stocking, s0.basalArea, s0.topHeight,
                            {residualStocking, residualBasalArea});
  });
  // The copy carries over site index, age, top height and x3, which a thinning leaves alone.
  t.residual = before;
  Stand& s = t.residual.stand;
  s.stocking = residual.stocking;
  s.basalArea = residual.basalArea;
  // Growth goes on from the state, so without this the next year would grow the stand as it was
  // before the thinning.
  inStep(ModelStep::thinnedState, [&] {
    t.residual.state.x1 = basalAreaComponent(c, s.basalArea, s.stocking, s.topHeight);
    t.residual.state.x2 = stockingComponent(c, s.stocking);
  });
  t.volumeAfter = standVolume(s);
  t.removed = inStep(ModelStep::removal, [&] {
    // floor(x + 0.5) sends halves up for negative removals too: −2.5 stems/ha becomes −2.
    return Removal{store(floor(s0.stocking - s.stocking + 0.5f)),
                   store(floor((s0.basalArea - s.basalArea) * 10 + 0.5f) / 10),
                   store(floor(t.volumeBefore - t.volumeAfter + 0.5f))};
  });
  return t;
}

Single removedMeanDbh(const Stand& before, const Stand& residual) {
  return inStep(ModelStep::removedMeanDiameter, [&] {
    const Single n0 = before.stocking, b0 = before.basalArea;
    const Single nr = residual.stocking, br = residual.basalArea;
    // The root is a radius in metres; 2000 makes it a diameter in tenths of a centimetre. 7 m²/ha
    // from 276 stems/ha gives about 179.7, so 18.0 cm.
    return store(floor(sqrt((b0 - br) / ((n0 - nr) * pi)) * 2000 + 0.5f) / 10);
  });
}

Single removedMeanDbhUnrounded(const Stand& before, const Stand& residual) {
  return inStep(ModelStep::removedMeanDiameter, [&] {
    const Single n0 = before.stocking, b0 = before.basalArea;
    const Single nr = residual.stocking, br = residual.basalArea;
    return store(sqrt((b0 - br) / ((n0 - nr) * pi)) * 200);
  });
}

}  // namespace radiata
