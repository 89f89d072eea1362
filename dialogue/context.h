// The program-wide context: every value the dialogue keeps for the whole run. Nothing is reset
// between simulations; each simulation enters or recomputes every value it reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "coefficients.h"
#include "console.h"
#include "projection.h"
#include "stand.h"

namespace radiata {

struct ProgramContext {
  explicit ProgramContext(Console& out) : console(out) {}

  Console& console;
  CoefficientSet coefficients{};
  StandRecord stand{};
  TransformedState state{};
  ProjectionSetUp setUp{};
  std::int16_t target = 0;  // an age to move to; 0 means thin, −1 stop
  std::string reply;
  Single stockingBefore, basalAreaBefore, volumeBefore;  // the stand just before a thinning
  std::string answer;

  // The statement line of the step being carried out, which a failure report names.
  int line = 0;
};

}  // namespace radiata
