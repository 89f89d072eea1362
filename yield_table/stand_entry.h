// A stand as a stand list gives it: an identifier and the five values of its description, any of
// which may be missing. A value of zero or less counts as not given, as in the interactive program.
#pragma once

#include <string>

#include "arithmetic/arithmetic.h"

namespace radiata {

struct StandEntry {
  std::string id;
  Single siteIndex = 0.0f;  // m, top height at age 20
  Single age = 0.0f;        // years
  Single topHeight = 0.0f;  // m
  Single stocking = 0.0f;   // stems/ha
  Single basalArea = 0.0f;  // m²/ha
};

}  // namespace radiata
