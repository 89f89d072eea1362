/*
 * Converts a stand to its state by power formulas and back by their inverses. toState shares its
 * x1 and x2 formulas with thin, so a new stand and a thinned one get their state alike.
 */
#include "model/transforms.h"

namespace radiata {

TransformedState toState(const CoefficientSet& c, Single basalArea, Single stocking,
                         Single topHeight) {
  TransformedState state;
  state.x1 = basalAreaComponent(c, basalArea, stocking, topHeight);
  state.x2 = stockingComponent(c, stocking);
  state.x3 = store(pow(topHeight, c.heightExp) - c.heightAsym);
  return state;
}

Single basalAreaComponent(const CoefficientSet& c, Single basalArea, Single stocking,
                          Single topHeight) {
  return store((pow(basalArea, c.fwdExp[0]) * pow(stocking, c.fwdExp[1])) *
               pow(topHeight, c.fwdExp[2]));
}

Single stockingComponent(const CoefficientSet& c, Single stocking) {
  return store(pow(stocking, c.stockingExp) - c.stockingShift);
}

BasalAreaAndStocking basalAreaAndStockingFromState(const CoefficientSet& c,
                                                   const TransformedState& state) {
  BasalAreaAndStocking values;
  // x2 + stockingShift is stocking^stockingExp again, and x3 + heightAsym is topHeight^heightExp;
  // the backExp powers apply to these, not to stocking and height themselves.
  values.basalArea =
      store((pow(state.x1, c.backExp[0]) * pow(state.x2 + c.stockingShift, c.backExp[1])) *
            pow(state.x3 + c.heightAsym, c.backExp[2]));
  // The reciprocal is taken in Work, so it is not rounded to a Single before the power uses it.
  values.stocking = store(pow(state.x2 + c.stockingShift, 1 / Work(c.stockingExp)));
  return values;
}

Single topHeightFromState(const CoefficientSet& c, const TransformedState& state) {
  return store(pow(state.x3 + c.heightAsym, 1 / Work(c.heightExp)));
}

StandValues fromState(const CoefficientSet& c, const TransformedState& state) {
  // Run first, so its failure is the one raised when x3 + heightAsym is negative, which would fail
  // in either part.
  const BasalAreaAndStocking first = basalAreaAndStockingFromState(c, state);
  return StandValues{first.basalArea, first.stocking, topHeightFromState(c, state)};
}

}  // namespace radiata
