// The model stopped an operation on a stand: a run under a regime, or a step taken by hand. What a
// caller in another language raises as its own error.
#pragma once

#include <optional>
#include <string>

#include "arithmetic/arithmetic.h"

namespace radiata {

// Its error number, and the age at which it stopped (none when the stand had no age yet).
// `message` says it as the summary's status does, after the stand and regime when there are.
struct ModelRangeFailure {
  std::string message;
  int errorNumber;
  std::optional<Single> age;
  std::string standId;  // empty: no stand named
  std::string regime;   // empty: no regime named
};

}  // namespace radiata
