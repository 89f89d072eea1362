#include "step_loop.h"

#include "projection.h"
#include "prompt.h"
#include "table.h"
#include "text.h"
#include "thinning_dialogue.h"
#include "transforms.h"

namespace radiata {
namespace {

int lineOfTransitionTerm(TransitionTerm term) {
  switch (term) {
    case TransitionTerm::forwardMode:
      return 390;
    case TransitionTerm::backwardMode:
    case TransitionTerm::forwardHeight:
      return 395;
    case TransitionTerm::backwardHeight:
      return 400;
  }
  return 400;
}

void setUpProjectionForStand(ProgramContext& ctx) {
  const CoefficientSet& c = ctx.coefficients;
  StandRecord& s = ctx.stand;
  ctx.line = 380;
  ctx.setUp.factors = growthFactors(c, s.siteIndex);
  TransitionTerm term = TransitionTerm::forwardMode;
  try {
    buildTransitions(c, ctx.setUp, term);
  } catch (const Failure&) {
    ctx.line = lineOfTransitionTerm(term);
    throw;
  }
  ctx.line = 400;
  ctx.state = toState(c, s.basalArea, s.stocking, s.topHeight);
  if (isWholeAge(s.age)) return;

  // Project the stand by the fraction of a year to the nearest whole age.
  ctx.line = 420;
  const AlignmentStep step = alignmentStep(ctx.setUp, s.age);
  s.age = step.age;
  ctx.line = 430;
  const Amplitudes amplitudes = alignedAmplitudes(c, step.siteTime, ctx.state);
  ctx.line = 435;
  ctx.state = stateFromAmplitudes(c, amplitudes);
  ctx.line = 440;
  const StandValues values = fromState(c, ctx.state);
  s.basalArea = values.basalArea;
  s.stocking = values.stocking;
  s.topHeight = values.topHeight;
}

// The statement lines of a run of years: its start, the middle of each year, and its end.
struct RunLines {
  int start, middle, end;
};

// One row per year from the current age towards the target, forwards (direction 1) or
// backwards (direction −1).
void runYears(ProgramContext& ctx, int direction) {
  const CoefficientSet& c = ctx.coefficients;
  StandRecord& s = ctx.stand;
  const bool forward = direction > 0;
  const RunLines lines = forward ? RunLines{530, 535, 540} : RunLines{560, 565, 570};

  ctx.line = lines.start;
  const Single limit = store(Work(ctx.target));
  s.age = store(s.age + direction);
  while (forward ? s.age <= limit : s.age >= limit) {
    ctx.line = lines.start;
    const Single newX1 =
        forward ? stepForwardStart(ctx.setUp, ctx.state) : stepBackwardStart(ctx.setUp, ctx.state);
    ctx.line = lines.middle;
    if (forward) {
      stepForwardFinish(ctx.setUp, ctx.state, newX1);
    } else {
      stepBackwardFinish(ctx.setUp, ctx.state, newX1);
    }
    const BasalAreaAndStocking measures = basalAreaAndStockingFromState(c, ctx.state);
    s.basalArea = measures.basalArea;
    s.stocking = measures.stocking;
    ctx.line = lines.end;
    s.topHeight = topHeightFromState(c, ctx.state);
    printStandRow(ctx, lines.end);
    s.age = store(s.age + direction);
  }
  ctx.line = lines.end;
  s.age = store(s.age - direction);
}

// The step prompt, until it gives a target: a positive age, 0 to thin or −1 to stop.
void askForTarget(ProgramContext& ctx) {
  const StandRecord& s = ctx.stand;
  for (;;) {
    ctx.line = 490;
    ctx.target = toInt16(s.age + 1);
    ctx.reply = promptText(ctx.console, "Next age, Thin, Header or Stop ...");
    ctx.console.erasePromptLine();

    ctx.line = 495;
    if (ctx.reply.empty()) return;
    switch (charCode(leftPart(ctx.reply, 1)) | 0x20) {
      case 't':
        ctx.target = 0;
        return;
      case 'h':
        ctx.target = toInt16(s.age);
        return;
      case 's':
        ctx.target = -1;
        return;
      default:
        ctx.target = toInt16(Work::exactly(valueOf(ctx.reply)));
        if (ctx.target > 0) return;
    }
  }
}

}  // namespace

void runStepLoop(ProgramContext& ctx) {
  setUpProjectionForStand(ctx);
  showTable(ctx);
  for (;;) {
    askForTarget(ctx);
    ctx.line = 500;
    if (ctx.target < 0) return;
    if (ctx.target == 0) {
      runThinning(ctx);
      showTable(ctx);
      continue;
    }
    ctx.line = 510;
    if (ctx.target > ctx.stand.age) {
      runYears(ctx, 1);
    } else if (ctx.target < ctx.stand.age) {
      runYears(ctx, -1);
    } else {
      showTable(ctx);
    }
  }
}

}  // namespace radiata
