/*
 * Puts ages, figures, cautions, error numbers and model steps into the words from which notes and
 * statuses are built. No state is kept between calls. standFigures is made from ageText and
 * figureText, so a stand's figures read alike wherever they appear.
 */
#include "yield_table/run_notes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace radiata {

std::string ageText(Single age) {
  const float a = age.value();
  // A fractional age keeps the six decimals of std::to_string: 7.5 gives "7.500000".
  if (std::floor(a) != a) return std::to_string(a);
  // A whole age far beyond any stand (where the model's estimate from a tiny site index lands)
  // does not fit a long: it is written out in full digits all the same.
  if (std::fabs(a) >= 1e18f) {
    // The largest float has 39 digits before the point, so 48 characters also hold a sign and the
    // terminating null. An infinite age takes this branch too, which keeps it from the cast to
    // long below.
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(a));
    return text;
  }
  return std::to_string(static_cast<long>(a));
}

std::string figureText(Single value) {
  char text[64];
  // One decimal in fixed notation needs at most 42 characters for a float, sign included, so the
  // buffer cannot run out.
  const char* end =
      std::to_chars(text, text + sizeof text, value.value(), std::chars_format::fixed, 1).ptr;
  std::string_view figure(text, static_cast<std::size_t>(end - text));
  if (figure.ends_with(".0")) figure.remove_suffix(2);
  // This must follow the removal of ".0": -0.04 is written "-0.0", cut to "-0", and only then
  // becomes "0". In the same way 800 gives "800" and 12.34 gives "12.3".
  if (figure == "-0") figure = "0";
  return std::string(figure);
}

namespace {

// The separator goes in only when there is text already, so a single word stands alone and no
// flags give an empty string.
void join(std::string& out, std::string_view word, std::string_view separator) {
  if (!out.empty()) out += separator;
  out += word;
}

}  // namespace

// The order is fixed by the tests: a stand both dense and young gives "dense;young".
std::string cautionWords(const Caution& c) {
  std::string words;
  if (c.dense) join(words, "dense", ";");
  if (c.old) join(words, "old", ";");
  if (c.young) join(words, "young", ";");
  return words;
}

std::string cautionReasons(const Caution& c) {
  std::string reasons;
  // The limits are plain text here, apart from whatever sets the flags, so a change to a limit has
  // to be made in these words too.
  if (c.dense) join(reasons, "dense (basal area above 20 m2/ha plus the top height)", " and ");
  if (c.old) join(reasons, "old (top height above 35 m)", " and ");
  if (c.young) join(reasons, "young (top height below 6 m)", " and ");
  return reasons;
}

// The view returned refers to a string literal, so it stays valid for the whole run of the
// program. A number that matches no case gets the general words at the end.
std::string_view errorMeaning(int errorNumber) {
  switch (errorNumber) {
    case error::illegalFunctionCall:
      return "outside the model's range";
    case error::overflow:
      return "a value beyond the single-precision range";
    case error::divisionByZero:
      return "a division by zero";
  }
  return "a failure of the arithmetic";
}

std::string_view stepWords(ModelStep step) {
  // With no default label, a compiler that checks switches over enums can point out a new step
  // that has no words yet; until then such a step reads as "the model". Steps that share a return
  // are told apart in the code but not in the status.
  switch (step) {
    case ModelStep::missingSiteIndex:
    case ModelStep::missingAge:
    case ModelStep::missingTopHeight:
    case ModelStep::siteIndexEstimate:
    case ModelStep::ageEstimate:
    case ModelStep::topHeightEstimate:
      return "the height curve";
    case ModelStep::growthFactors:
      return "the site's growth rate";
    case ModelStep::forwardModeTerm:
    case ModelStep::backwardModeTerm:
    case ModelStep::forwardHeightTerm:
    case ModelStep::backwardHeightTerm:
      return "the yearly growth of the site";
    case ModelStep::initialState:
      return "the stand's state";
    case ModelStep::alignmentStep:
    case ModelStep::alignedAmplitudes:
    case ModelStep::alignedState:
    case ModelStep::alignedStand:
      return "the move to a whole year";
    case ModelStep::forwardTransition:
    case ModelStep::forwardBasalAreaAndStocking:
    case ModelStep::forwardTopHeight:
      return "the year's growth";
    case ModelStep::backwardTransition:
    case ModelStep::backwardBasalAreaAndStocking:
    case ModelStep::backwardTopHeight:
      return "the year back";
    case ModelStep::nextAge:
      return "the step past the last age a run reaches";
    case ModelStep::residualStand:
    case ModelStep::thinnedState:
    case ModelStep::removal:
    case ModelStep::removedMeanDiameter:
      return "the thinning";
    case ModelStep::volume:
      return "the volume";
    case ModelStep::meanDiameter:
      return "the mean diameter";
    case ModelStep::basalAreaAt7m:
      return "the basal area at 7 m";
  }
  return "the model";
}

std::string standFigures(const Stand& s) {
  // stop puts "the stand at " in front of this text, so it has to begin with the age and read on
  // from those words.
  return "age " + ageText(s.age) + ": " + figureText(s.topHeight) + " m, " +
         figureText(s.stocking) + " sph, " + figureText(s.basalArea) + " m2/ha";
}

}  // namespace radiata
