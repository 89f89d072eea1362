#include "model/projection.h"

#include "model/height_curve.h"
#include "model/model_failure.h"
#include "model/transforms.h"

namespace radiata {
namespace {

GrowthFactors growthFactors(const CoefficientSet& c, Single siteIndex) {
  GrowthFactors factors;
  factors.rate = siteRate(c, siteIndex);
  factors.modeFactor[0] = store(exp(c.lambda1 * factors.rate));
  factors.modeFactor[1] = store(exp(c.lambda2 * factors.rate));
  factors.heightDecay = store(exp(-factors.rate));
  return factors;
}

// Fills stepFwd and stepBack from the factors, each partial sum stored before the next term.
void buildTransitions(const CoefficientSet& c, ProjectionSetUp& setUp) {
  const GrowthFactors& f = setUp.factors;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) {
      Single& fwd = setUp.stepFwd[i][j];
      Single& back = setUp.stepBack[i][j];
      fwd = 0.0f;
      back = 0.0f;
      for (int k = 0; k < 2; ++k) {
        fwd = inStep(ModelStep::forwardModeTerm,
                     [&] { return store(fwd + (c.eigD[k][j] * f.modeFactor[k]) * c.eigC[i][k]); });
        back = inStep(ModelStep::backwardModeTerm, [&] {
          return store(back + (c.eigD[k][j] * c.eigC[i][k]) / f.modeFactor[k]);
        });
      }
    }
  }
  // x3 carries the height amplitude itself, so its own decay enters row 3 only.
  for (int j = 0; j < 2; ++j) {
    Single& fwd = setUp.stepFwd[2][j];
    Single& back = setUp.stepBack[2][j];
    fwd = inStep(ModelStep::forwardHeightTerm,
                 [&] { return store(fwd + c.eigD[2][j] * f.heightDecay); });
    back = inStep(ModelStep::backwardHeightTerm,
                  [&] { return store(back + c.eigD[2][j] / f.heightDecay); });
  }
}

struct Amplitudes {
  Single y1, y2, y3;
};

// The amplitudes of the state, each moved by s units of site time.
Amplitudes alignedAmplitudes(const CoefficientSet& c, Single s, const TransformedState& x) {
  Amplitudes a;
  a.y1 = store(exp(c.lambda1 * s) *
               ((c.eigC[0][0] * x.x1 + c.eigC[1][0] * x.x2) + c.eigC[2][0] * x.x3));
  a.y2 = store(exp(c.lambda2 * s) *
               ((c.eigC[0][1] * x.x1 + c.eigC[1][1] * x.x2) + c.eigC[2][1] * x.x3));
  a.y3 = store(exp(-s) * x.x3);
  return a;
}

// The state made up again from the amplitudes.
TransformedState stateFromAmplitudes(const CoefficientSet& c, const Amplitudes& a) {
  TransformedState x;
  x.x1 = store((c.eigD[0][0] * a.y1 + c.eigD[1][0] * a.y2) + c.eigD[2][0] * a.y3);
  x.x2 = store((c.eigD[0][1] * a.y1 + c.eigD[1][1] * a.y2) + c.eigD[2][1] * a.y3);
  x.x3 = a.y3;
  return x;
}

// Moves a fractional age to the nearest whole year (halves up), projecting the state by the
// difference and bringing basal area, stocking and top height up to date.
void alignToWholeYear(const CoefficientSet& c, const ProjectionSetUp& setUp,
                      ProjectedStand& projected) {
  Stand& stand = projected.stand;
  const Single siteTime = inStep(ModelStep::alignmentStep, [&] {
    const Single s = store((floor(stand.age + 0.5f) - stand.age) * setUp.factors.rate);
    stand.age = wholeYearOf(stand.age);
    return s;
  });
  const Amplitudes amplitudes = inStep(ModelStep::alignedAmplitudes, [&] {
    return alignedAmplitudes(c, siteTime, projected.state);
  });
  projected.state =
      inStep(ModelStep::alignedState, [&] { return stateFromAmplitudes(c, amplitudes); });
  const StandValues values =
      inStep(ModelStep::alignedStand, [&] { return fromState(c, projected.state); });
  stand.basalArea = values.basalArea;
  stand.stocking = values.stocking;
  stand.topHeight = values.topHeight;
}

// Column j of a transition matrix applied to the state: the new x(j+1), before it is stored.
// Folded into the year's step, which asks for it twice, so that the working value it gives is not
// handed back through memory.
[[gnu::always_inline]] inline Work transitionColumn(const Single (&step)[3][2], int j,
                                                    const TransformedState& x) {
  return (step[0][j] * x.x1 + step[1][j] * x.x2) + step[2][j] * x.x3;
}

// The steps of a year, forward or back.
struct YearSteps {
  ModelStep transition, basalAreaAndStocking, topHeight;
};
constexpr YearSteps forwardSteps{ModelStep::forwardTransition,
                                 ModelStep::forwardBasalAreaAndStocking,
                                 ModelStep::forwardTopHeight};
constexpr YearSteps backwardSteps{ModelStep::backwardTransition,
                                  ModelStep::backwardBasalAreaAndStocking,
                                  ModelStep::backwardTopHeight};

}  // namespace

Single wholeYearOf(Single age) { return store(floor(age + 0.5f)); }

Projection startProjection(const CoefficientSet& c, const Stand& stand) {
  Projection p;
  p.setUp.factors =
      inStep(ModelStep::growthFactors, [&] { return growthFactors(c, stand.siteIndex); });
  buildTransitions(c, p.setUp);
  p.start.stand = stand;
  p.start.state = inStep(ModelStep::initialState, [&] {
    return toState(c, stand.basalArea, stand.stocking, stand.topHeight);
  });
  if (floor(stand.age) != stand.age) alignToWholeYear(c, p.setUp, p.start);
  return p;
}

ProjectedStand stepYear(const CoefficientSet& c, const ProjectionSetUp& setUp,
                        const ProjectedStand& from, Direction direction) {
  const bool forward = direction == Direction::forward;
  const YearSteps& steps = forward ? forwardSteps : backwardSteps;
  const Single(&transition)[3][2] = forward ? setUp.stepFwd : setUp.stepBack;
  ProjectedStand to = from;
  TransformedState& x = to.state;
  const Single newX1 = inStep(steps.transition, [&] {
    const Single x1 = store(transitionColumn(transition, 0, x));
    x.x2 = store(transitionColumn(transition, 1, x));
    return x1;
  });
  const BasalAreaAndStocking measures = inStep(steps.basalAreaAndStocking, [&] {
    x.x1 = newX1;
    x.x3 =
        forward ? store(setUp.factors.heightDecay * x.x3) : store(x.x3 / setUp.factors.heightDecay);
    return basalAreaAndStockingFromState(c, x);
  });
  to.stand.basalArea = measures.basalArea;
  to.stand.stocking = measures.stocking;
  to.stand.topHeight = inStep(steps.topHeight, [&] { return topHeightFromState(c, x); });
  to.stand.age = store(from.stand.age + (forward ? 1 : -1));
  return to;
}

}  // namespace radiata
