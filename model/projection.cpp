#include "projection.h"

#include "height_curve.h"
#include "transforms.h"

namespace radiata {

GrowthFactors growthFactors(const CoefficientSet& c, Single siteIndex) {
  GrowthFactors factors;
  factors.rate = siteRate(c, siteIndex);
  factors.modeFactor[0] = store(exp(c.lambda1 * factors.rate));
  factors.modeFactor[1] = store(exp(c.lambda2 * factors.rate));
  factors.heightDecay = store(exp(-factors.rate));
  return factors;
}

void buildTransitions(const CoefficientSet& c, ProjectionSetUp& setUp, TransitionTerm& term) {
  const GrowthFactors& f = setUp.factors;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) {
      setUp.stepFwd[i][j] = 0.0f;
      setUp.stepBack[i][j] = 0.0f;
      for (int k = 0; k < 2; ++k) {
        term = TransitionTerm::forwardMode;
        setUp.stepFwd[i][j] =
            store(setUp.stepFwd[i][j] + (c.eigD[k][j] * f.modeFactor[k]) * c.eigC[i][k]);
        term = TransitionTerm::backwardMode;
        setUp.stepBack[i][j] =
            store(setUp.stepBack[i][j] + (c.eigD[k][j] * c.eigC[i][k]) / f.modeFactor[k]);
      }
    }
  }
  // x3 carries the height amplitude itself, so its own decay enters row 3 only.
  for (int j = 0; j < 2; ++j) {
    term = TransitionTerm::forwardHeight;
    setUp.stepFwd[2][j] = store(setUp.stepFwd[2][j] + c.eigD[2][j] * f.heightDecay);
    term = TransitionTerm::backwardHeight;
    setUp.stepBack[2][j] = store(setUp.stepBack[2][j] + c.eigD[2][j] / f.heightDecay);
  }
}

ProjectionSetUp setUpProjection(const CoefficientSet& c, Single siteIndex) {
  ProjectionSetUp setUp;
  setUp.factors = growthFactors(c, siteIndex);
  TransitionTerm term = TransitionTerm::forwardMode;
  buildTransitions(c, setUp, term);
  return setUp;
}

bool isWholeAge(Single age) { return floor(age) == age; }

AlignmentStep alignmentStep(const ProjectionSetUp& setUp, Single age) {
  AlignmentStep step;
  step.siteTime = store((floor(age + 0.5f) - age) * setUp.factors.rate);
  step.age = store(floor(age + 0.5f));
  return step;
}

Amplitudes alignedAmplitudes(const CoefficientSet& c, Single siteTime,
                             const TransformedState& state) {
  const Single x1 = state.x1, x2 = state.x2, x3 = state.x3;
  Amplitudes a;
  a.y1 = store(exp(c.lambda1 * siteTime) *
               ((c.eigC[0][0] * x1 + c.eigC[1][0] * x2) + c.eigC[2][0] * x3));
  a.y2 = store(exp(c.lambda2 * siteTime) *
               ((c.eigC[0][1] * x1 + c.eigC[1][1] * x2) + c.eigC[2][1] * x3));
  a.y3 = store(exp(-siteTime) * x3);
  return a;
}

TransformedState stateFromAmplitudes(const CoefficientSet& c, const Amplitudes& a) {
  TransformedState state;
  state.x1 = store((c.eigD[0][0] * a.y1 + c.eigD[1][0] * a.y2) + c.eigD[2][0] * a.y3);
  state.x2 = store((c.eigD[0][1] * a.y1 + c.eigD[1][1] * a.y2) + c.eigD[2][1] * a.y3);
  state.x3 = a.y3;
  return state;
}

void alignToWholeYear(const CoefficientSet& c, const ProjectionSetUp& setUp, StandRecord& stand,
                      TransformedState& state) {
  if (isWholeAge(stand.age)) return;
  const AlignmentStep step = alignmentStep(setUp, stand.age);
  stand.age = step.age;
  state = stateFromAmplitudes(c, alignedAmplitudes(c, step.siteTime, state));
  const StandValues values = fromState(c, state);
  stand.basalArea = values.basalArea;
  stand.stocking = values.stocking;
  stand.topHeight = values.topHeight;
}

namespace {

// Column j of a transition matrix applied to the state: the new x(j+1), before it is stored.
Work transitionColumn(const Single (&step)[3][2], int j, const TransformedState& state) {
  return (step[0][j] * state.x1 + step[1][j] * state.x2) + step[2][j] * state.x3;
}

}  // namespace

Single stepForwardStart(const ProjectionSetUp& setUp, TransformedState& state) {
  const Single t = store(transitionColumn(setUp.stepFwd, 0, state));
  state.x2 = store(transitionColumn(setUp.stepFwd, 1, state));
  return t;
}

void stepForwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1) {
  state.x1 = newX1;
  state.x3 = store(setUp.factors.heightDecay * state.x3);
}

void stepForward(const ProjectionSetUp& setUp, TransformedState& state) {
  const Single newX1 = stepForwardStart(setUp, state);
  stepForwardFinish(setUp, state, newX1);
}

Single stepBackwardStart(const ProjectionSetUp& setUp, TransformedState& state) {
  const Single t = store(transitionColumn(setUp.stepBack, 0, state));
  state.x2 = store(transitionColumn(setUp.stepBack, 1, state));
  return t;
}

void stepBackwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1) {
  state.x1 = newX1;
  state.x3 = store(state.x3 / setUp.factors.heightDecay);
}

void stepBackward(const ProjectionSetUp& setUp, TransformedState& state) {
  const Single newX1 = stepBackwardStart(setUp, state);
  stepBackwardFinish(setUp, state, newX1);
}

}  // namespace radiata
