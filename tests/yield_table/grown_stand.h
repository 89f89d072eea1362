// A stand grown under a regime with the built-in coefficients: every row it was handed, and the
// summary.
#pragma once

#include <vector>

#include "model/coefficients.h"
#include "yield_table/grow_stand.h"

namespace radiata::testing {

struct GrownStand {
  std::vector<YieldRow> rows;
  Summary summary;
};

inline GrownStand grow(const StandEntry& stand, const Regime& regime) {
  static const CoefficientSet coefficients = loadCoefficients();
  GrownStand grown;
  grown.summary = growStand(coefficients, stand, regime,
                            [&](const YieldRow& row) { grown.rows.push_back(row); });
  return grown;
}

}  // namespace radiata::testing
