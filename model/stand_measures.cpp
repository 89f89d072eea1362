#include "stand_measures.h"

#include "coefficients.h"

namespace radiata {
namespace {

// Below this stocking (stems/ha) the basal area at 7 m is the straight line, from it on the
// logarithmic branch, to which the line is the tangent here.
constexpr Single basalAreaAt7mThreshold = 1711.22f;

}  // namespace

Work meanDbh(Single basalArea, Single stocking) {
  const Work d = pi * stocking;
  return sqrt(basalArea / d) * 200;
}

Single standVolume(Single basalArea, Single stocking, Single topHeight) {
  return store(((0.160008f / sqrt(stocking) + 0.276295f) * topHeight + 1.26446f) * basalArea);
}

Single basalAreaAt7m(Single stocking) {
  if (stocking < basalAreaAt7mThreshold) return store(0.007943f * stocking);
  return store((ln(stocking) * 44.614f - 0.0181285f * stocking) + (-287.535f));
}

}  // namespace radiata
