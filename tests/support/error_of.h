// The error number an operation fails with, for tests of failures.
#pragma once

#include <functional>

#include "arithmetic/failure.h"

namespace radiata {

// The error number of the Failure the operation raises, or 0 when it does not fail.
inline int errorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.errorNumber();
  }
  return 0;
}

}  // namespace radiata
