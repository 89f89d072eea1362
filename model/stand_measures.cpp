#include "model/stand_measures.h"

#include "model/coefficients.h"
#include "model/model_failure.h"

namespace radiata {
namespace {

// Below this stocking (stems/ha) the basal area at 7 m is the straight line, from it on the
// logarithmic branch, to which the line is the tangent here.
constexpr Single basalAreaAt7mThreshold = 1711.22f;

}  // namespace

Single meanDbh(const Stand& s) {
  return inStep(ModelStep::meanDiameter, [&] {
    const Work d = pi * s.stocking;
    return store(sqrt(s.basalArea / d) * 200);
  });
}

Single standVolume(const Stand& s) {
  return inStep(ModelStep::volume, [&] {
    return store(((0.160008f / sqrt(s.stocking) + 0.276295f) * s.topHeight + 1.26446f) *
                 s.basalArea);
  });
}

Single basalAreaAt7m(Single stocking) {
  return inStep(ModelStep::basalAreaAt7m, [&] {
    if (stocking < basalAreaAt7mThreshold) return store(0.007943f * stocking);
    return store((ln(stocking) * 44.614f - 0.0181285f * stocking) + (-287.535f));
  });
}

}  // namespace radiata
