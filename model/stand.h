// The stand as the forester sees it, and the transformed state in which it grows.
#pragma once

#include "arithmetic/arithmetic.h"

namespace radiata {

// All per hectare on a net stocked area basis. Its measures (volume, mean diameter) are functions
// of it: stand_measures.h.
struct Stand {
  Single siteIndex;  // m: top height at the base age of 20 years
  Single age;        // years
  Single topHeight;  // m
  Single stocking;   // stems/ha
  Single basalArea;  // m²/ha
};

// The state in which growth is linear: pure numbers, made from the basal area in m²/ha, the
// stocking in stems/ha and the top height in m by the formulas of transforms.h.
struct TransformedState {
  Single x1;  // basal-area component
  Single x2;  // stocking component
  Single x3;  // height component
};

// A stand being projected: its values and the transformed state they were made from.
struct ProjectedStand {
  Stand stand;
  TransformedState state;
};

}  // namespace radiata
