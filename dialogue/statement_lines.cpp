/*
 * Maps the model's steps to the line numbers that failure reports show, and collects every number
 * such a report can contain. atLine calls lineOfStep when a model step fails and falls back on its
 * own line when the result is empty.
 */
#include "dialogue/statement_lines.h"

#include <algorithm>

namespace radiata {

std::optional<int> lineOfStep(ModelStep step) {
  switch (step) {
    case ModelStep::missingSiteIndex:
      return 230;
    case ModelStep::missingAge:
      return 240;
    case ModelStep::missingTopHeight:
      return 250;
    case ModelStep::growthFactors:
      return 380;
    case ModelStep::forwardModeTerm:
      return 390;
    // Steps may share a line, so a reported 395 does not tell which of the two failed.
    case ModelStep::backwardModeTerm:
    case ModelStep::forwardHeightTerm:
      return 395;
    case ModelStep::backwardHeightTerm:
    case ModelStep::initialState:
      return 400;
    case ModelStep::alignmentStep:
      return 420;
    case ModelStep::alignedAmplitudes:
      return 430;
    case ModelStep::alignedState:
      return 435;
    case ModelStep::alignedStand:
      return 440;
    case ModelStep::forwardTransition:
      return 530;
    case ModelStep::forwardBasalAreaAndStocking:
      return 535;
    case ModelStep::forwardTopHeight:
      return 540;
    case ModelStep::backwardTransition:
      return 560;
    case ModelStep::backwardBasalAreaAndStocking:
      return 565;
    case ModelStep::backwardTopHeight:
      return 570;
    case ModelStep::residualStand:
      return 597;
    case ModelStep::thinnedState:
      return 600;
    case ModelStep::removal:
      return 610;
    case ModelStep::volume:
      return 670;
    // With no line here, the caller's line is reported: a failing age estimate shows 230 while the
    // stand is being described, but 260 in the consistency check.
    case ModelStep::siteIndexEstimate:
    case ModelStep::ageEstimate:
    case ModelStep::topHeightEstimate:
    case ModelStep::meanDiameter:
    case ModelStep::removedMeanDiameter:
    case ModelStep::basalAreaAt7m:
    case ModelStep::nextAge:  // the step prompt's own 16-bit next age fails first
      return std::nullopt;
  }
  // Reached only by a value that matches no case.
  return std::nullopt;
}

std::vector<int> reportableLines() {
  // Listed by hand, so a constant added to lines must be added here too.
  std::vector<int> all = {lines::describedStand,
                          lines::consistencyCheck,
                          lines::checkedTopHeight,
                          lines::ageAtSevenMetres,
                          lines::basalAreaAtSevenMetres,
                          lines::projectionStart,
                          lines::table,
                          lines::stepPrompt,
                          lines::stepReply,
                          lines::yearForward,
                          lines::forwardRow,
                          lines::yearBack,
                          lines::backwardRow,
                          lines::thinning,
                          lines::removalReport};
  // The cast relies on the steps being numbered from 0 to modelStepCount - 1 without gaps.
  for (int step = 0; step < modelStepCount; ++step) {
    if (const auto line = lineOfStep(static_cast<ModelStep>(step))) all.push_back(*line);
  }
  // Sorting must come first, as unique drops only adjacent repeats: 230, for one, comes from both
  // describedStand and missingSiteIndex.
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace radiata
