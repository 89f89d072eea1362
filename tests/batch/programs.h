// The two programs the batch tests run.
#pragma once

#include <string>

namespace radiata::testing {

inline const std::string yieldProgram = RADIATA_YIELD_EXECUTABLE;
inline const std::string interactiveProgram = RADIATA_EXECUTABLE;

}  // namespace radiata::testing
