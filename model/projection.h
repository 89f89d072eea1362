// The projection engine: moves the transformed state forwards and backwards in whole years, and
// aligns a stand with a fractional age to the nearest whole year. Growth runs in site time (years
// times the site rate) along two growth modes and the height amplitude.
#pragma once

#include "model/coefficients.h"
#include "model/stand.h"

namespace radiata {

// The yearly factors of a site.
struct GrowthFactors {
  Single rate;           // the site rate, per year
  Single modeFactor[2];  // exp(lambda1 · rate), exp(lambda2 · rate)
  Single heightDecay;    // exp(−rate)
};

// Built once per simulation from the site index. stepFwd[i][j] multiplies x(i+1) in the new
// x(j+1), one year forward; stepBack likewise one year back.
struct ProjectionSetUp {
  GrowthFactors factors;
  Single stepFwd[3][2];
  Single stepBack[3][2];
};

// The first part of the set-up: rate = siteRate(siteIndex), then the mode factors and the height
// decay. Fails (Failure 5) for a site index at or above the asymptote of the height curve.
GrowthFactors growthFactors(const CoefficientSet& c, Single siteIndex);

// The term of the transition matrices being added while they are built.
enum class TransitionTerm { forwardMode, backwardMode, forwardHeight, backwardHeight };

// The second part of the set-up: fills stepFwd and stepBack from setUp.factors, each partial sum
// stored before the next term is added. `term` names the term being added at every moment, so
// that a caller can tell, after a failure, which kind of term failed.
void buildTransitions(const CoefficientSet& c, ProjectionSetUp& setUp, TransitionTerm& term);

// The whole set-up.
ProjectionSetUp setUpProjection(const CoefficientSet& c, Single siteIndex);

// The alignment of a fractional initial age, in its steps.
bool isWholeAge(Single age);  // floor(age) = age
struct AlignmentStep {
  Single siteTime;  // s = (floor(age + 0.5) − age) · rate, negative when the age goes down
  Single age;       // floor(age + 0.5)
};
AlignmentStep alignmentStep(const ProjectionSetUp& setUp, Single age);
struct Amplitudes {
  Single y1, y2, y3;
};
// The amplitudes of the state, each moved by s units of site time.
Amplitudes alignedAmplitudes(const CoefficientSet& c, Single siteTime,
                             const TransformedState& state);
// The state made up again from the amplitudes.
TransformedState stateFromAmplitudes(const CoefficientSet& c, const Amplitudes& amplitudes);

// The whole alignment: if the age is not whole, moves the age to the nearest whole year (halves
// up), projects the state by the difference and brings basal area, stocking and top height up to
// date with fromState; a whole age changes nothing.
void alignToWholeYear(const CoefficientSet& c, const ProjectionSetUp& setUp, StandRecord& stand,
                      TransformedState& state);

// One year forward, in two parts: the start computes the new x1 (returned, not yet stored in the
// state) and moves x2; the finish stores the new x1 and moves x3 by the height decay.
Single stepForwardStart(const ProjectionSetUp& setUp, TransformedState& state);
void stepForwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1);
void stepForward(const ProjectionSetUp& setUp, TransformedState& state);

// One year back, likewise; the finish divides x3 by the height decay.
Single stepBackwardStart(const ProjectionSetUp& setUp, TransformedState& state);
void stepBackwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1);
void stepBackward(const ProjectionSetUp& setUp, TransformedState& state);

}  // namespace radiata
