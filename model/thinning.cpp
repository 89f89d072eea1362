#include "thinning.h"

#include "transforms.h"

namespace radiata {

ResidualStand completeResidualStand(Single stockingBefore, Single basalAreaBefore, Single topHeight,
                                    Single residualStocking, Single residualBasalArea) {
  const Single n0 = stockingBefore, b0 = basalAreaBefore, h = topHeight;
  ResidualStand residual{residualStocking, residualBasalArea};
  if (residual.basalArea <= 0) {
    const Single nr = residual.stocking;
    residual.basalArea = store(
        exp((pow(h, -0.2833f) * (pow(nr, -0.094574f) - pow(n0, -0.094574f))) * -31.891f) * b0);
  } else if (residual.stocking <= 0) {
    const Single br = residual.basalArea;
    residual.stocking =
        store(pow(pow(n0, -0.094574f) - (pow(h, 0.2833f) * ln(br / b0)) * 0.03135681f, -10.57373f));
  }
  return residual;
}

void recomputeThinnedState(const CoefficientSet& c, const ResidualStand& residual, Single topHeight,
                           TransformedState& state) {
  state.x1 = basalAreaComponent(c, residual.basalArea, residual.stocking, topHeight);
  state.x2 = stockingComponent(c, residual.stocking);
}

ResidualStand thinningResponse(const CoefficientSet& c, Single stockingBefore,
                               Single basalAreaBefore, Single topHeight, Single residualStocking,
                               Single residualBasalArea, TransformedState& state) {
  const ResidualStand residual = completeResidualStand(stockingBefore, basalAreaBefore, topHeight,
                                                       residualStocking, residualBasalArea);
  recomputeThinnedState(c, residual, topHeight, state);
  return residual;
}

}  // namespace radiata
