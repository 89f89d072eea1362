// The projection engine: moves the transformed state forwards and backwards in whole years, and
// aligns a stand with a fractional age to the nearest whole year. Growth runs in site time (years
// times the site rate) along two growth modes, whose amplitudes are y(k) = Σ eigC(i,k)·x(i) and
// which change by exp(lambda(k) · s) over s units of site time, and the height amplitude x3, which
// changes by exp(−s). Every value named here is stored in single precision when it is computed.
//
// Several operations come in parts (the set-up, the alignment, the steps), so that a caller can
// tell which part a failure came from; each whole operation is its parts in turn.
#pragma once

#include "coefficients.h"
#include "stand.h"

namespace radiata {

// The yearly factors of a site.
struct GrowthFactors {
  Single rate;           // the site rate, per year
  Single modeFactor[2];  // exp(lambda1 · rate), exp(lambda2 · rate)
  Single heightDecay;    // exp(−rate)
};

// Built once per simulation from the site index. stepFwd[i][j] multiplies x(i+1) in the new
// x(j+1), one year forward; stepBack likewise one year back. There is no third column: x3 moves by
// the height decay alone.
struct ProjectionSetUp {
  GrowthFactors factors;
  Single stepFwd[3][2];
  Single stepBack[3][2];
};

// The first part of the set-up: rate = siteRate(siteIndex), then the mode factors and the height
// decay. Fails with 5 for a site index at or above the asymptote of the height curve.
GrowthFactors growthFactors(const CoefficientSet& c, Single siteIndex);

// The kinds of term added while the transition matrices are built.
enum class TransitionTerm {
  forwardMode,    // (eigD(k,j) · modeFactor(k)) · eigC(i,k) into stepFwd(i,j)
  backwardMode,   // (eigD(k,j) · eigC(i,k)) / modeFactor(k) into stepBack(i,j)
  forwardHeight,  // eigD(3,j) · heightDecay into stepFwd(3,j)
  backwardHeight  // eigD(3,j) / heightDecay into stepBack(3,j)
};

// The second part of the set-up: fills stepFwd and stepBack from setUp.factors. Column by column
// and row by row, each element is cleared and then takes the forward and the backward mode term
// of mode 1, then those of mode 2; afterwards, column by column, row 3 takes the forward and the
// backward height term. Each partial sum is stored before the next term is added. `term` names
// the kind of term being added at every moment, so that after a failure the caller can tell which
// kind failed. With the factors of a real site nothing fails; a zero mode factor fails in a
// backward mode term and a zero height decay in a backward height term (11, or 6 for 0 / 0), and a
// partial sum beyond the single-precision range fails with 6.
void buildTransitions(const CoefficientSet& c, ProjectionSetUp& setUp, TransitionTerm& term);

// The whole set-up: growthFactors, then buildTransitions.
ProjectionSetUp setUpProjection(const CoefficientSet& c, Single siteIndex);

// The alignment of a fractional initial age, in its steps.

// Whether floor(age) = age: a whole age needs no alignment.
bool isWholeAge(Single age);

struct AlignmentStep {
  Single siteTime;  // s = (floor(age + 0.5) − age) · rate, negative when the age goes down
  Single age;       // floor(age + 0.5): the nearest whole year, a half going up
};
AlignmentStep alignmentStep(const ProjectionSetUp& setUp, Single age);

struct Amplitudes {
  Single y1, y2, y3;
};
// The amplitudes of the state, each moved by s units of site time: y1 = exp(lambda1 · s) ·
// ((eigC(1,1)·x1 + eigC(2,1)·x2) + eigC(3,1)·x3), y2 likewise with mode 2, y3 = exp(−s) · x3.
Amplitudes alignedAmplitudes(const CoefficientSet& c, Single siteTime,
                             const TransformedState& state);

// The state made up again from the amplitudes: x1 = (eigD(1,1)·y1 + eigD(2,1)·y2) +
// eigD(3,1)·y3, then x2 likewise with column 2, then x3 = y3.
TransformedState stateFromAmplitudes(const CoefficientSet& c, const Amplitudes& amplitudes);

// The whole alignment: if the age is not whole, moves the age to the nearest whole year (halves
// up), projects the state by the difference and brings basal area, stocking and top height up to
// date with fromState; a whole age changes nothing. Fails only where fromState fails.
void alignToWholeYear(const CoefficientSet& c, const ProjectionSetUp& setUp, StandRecord& stand,
                      TransformedState& state);

// One year forward, in two parts: the start computes the new x1 (returned, not yet stored in the
// state) and moves x2, both from the old x1, x2 and x3; the finish stores the new x1 and multiplies
// x3 by the height decay. The steps touch neither the age nor the stand record, and with a real
// set-up they do not fail: the fromState that follows them does.
Single stepForwardStart(const ProjectionSetUp& setUp, TransformedState& state);
void stepForwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1);
void stepForward(const ProjectionSetUp& setUp, TransformedState& state);

// One year back, likewise with stepBack; the finish divides x3 by the height decay.
Single stepBackwardStart(const ProjectionSetUp& setUp, TransformedState& state);
void stepBackwardFinish(const ProjectionSetUp& setUp, TransformedState& state, Single newX1);
void stepBackward(const ProjectionSetUp& setUp, TransformedState& state);

}  // namespace radiata
