/*
 * Turns a step into text through a single switch that spells out each enumerator, with no table to
 * keep in the enum's order.
 */
#include "model/model_failure.h"

namespace radiata {

// The views returned refer to string literals, so they stay valid for the whole run and a caller
// can keep one without copying it.
std::string_view nameOf(ModelStep step) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // step added to the enum but not here.
  switch (step) {
    case ModelStep::missingSiteIndex:
      return "missingSiteIndex";
    case ModelStep::missingAge:
      return "missingAge";
    case ModelStep::missingTopHeight:
      return "missingTopHeight";
    case ModelStep::siteIndexEstimate:
      return "siteIndexEstimate";
    case ModelStep::ageEstimate:
      return "ageEstimate";
    case ModelStep::topHeightEstimate:
      return "topHeightEstimate";
    case ModelStep::growthFactors:
      return "growthFactors";
    case ModelStep::forwardModeTerm:
      return "forwardModeTerm";
    case ModelStep::backwardModeTerm:
      return "backwardModeTerm";
    case ModelStep::forwardHeightTerm:
      return "forwardHeightTerm";
    case ModelStep::backwardHeightTerm:
      return "backwardHeightTerm";
    case ModelStep::initialState:
      return "initialState";
    case ModelStep::alignmentStep:
      return "alignmentStep";
    case ModelStep::alignedAmplitudes:
      return "alignedAmplitudes";
    case ModelStep::alignedState:
      return "alignedState";
    case ModelStep::alignedStand:
      return "alignedStand";
    case ModelStep::forwardTransition:
      return "forwardTransition";
    case ModelStep::forwardBasalAreaAndStocking:
      return "forwardBasalAreaAndStocking";
    case ModelStep::forwardTopHeight:
      return "forwardTopHeight";
    case ModelStep::backwardTransition:
      return "backwardTransition";
    case ModelStep::backwardBasalAreaAndStocking:
      return "backwardBasalAreaAndStocking";
    case ModelStep::backwardTopHeight:
      return "backwardTopHeight";
    case ModelStep::nextAge:
      return "nextAge";
    case ModelStep::residualStand:
      return "residualStand";
    case ModelStep::thinnedState:
      return "thinnedState";
    case ModelStep::removal:
      return "removal";
    case ModelStep::volume:
      return "volume";
    case ModelStep::meanDiameter:
      return "meanDiameter";
    case ModelStep::removedMeanDiameter:
      return "removedMeanDiameter";
    case ModelStep::basalAreaAt7m:
      return "basalAreaAt7m";
  }
  // Reached only by a value that matches no enumerator, such as a number cast to ModelStep: the
  // steps run from 0 to 29, so ModelStep(30) ends here and still gives printable text.
  return "an unknown step";
}

}  // namespace radiata
