// What one simulation simulates: the projection set up for its site, and the stand as it stands
// now, at the age of the last row shown.
#pragma once

#include "model/projection.h"
#include "model/stand.h"

namespace radiata {

struct Simulation {
  ProjectionSetUp setUp;
  ProjectedStand current;
};

}  // namespace radiata
