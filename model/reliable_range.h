// Where the model may not be reliable, as the program's banner warns: dense stands (basal area
// above 20 plus the top height), old stands (top height above 35 m) and very young stands (top
// height below 6 m).
#pragma once

#include "model/stand.h"

namespace radiata {

struct Caution {
  bool dense = false;  // basal area (m²/ha) > 20 + top height (m)
  bool old = false;    // top height > 35 m
  bool young = false;  // top height < 6 m
  bool any() const { return dense || old || young; }
};

// Which of the three the stand is. Never fails.
//   a stand of 17 m with 40 m²/ha is dense; one of 36 m is old; one of 5.9 m is young
Caution cautionOf(const Stand& stand);

}  // namespace radiata
