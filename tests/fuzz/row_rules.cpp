// Every row's mean diameter and volume follow from the other values it shows.
#include "tests/fuzz/meaning_rules.h"

namespace radiata::fuzz {
namespace {

// The program's own value of pi, 3.14159 in single precision, with which every mean diameter is
// worked out.
const ValueRange pi = exactly(3.14159f);

enum Field { age, topHeight, stocking, basalArea, meanDiameter, volume };

std::optional<std::string> brokenRow(const Row& row) {
  const auto& v = row.values;
  if (!v[stocking] || !v[basalArea] || !v[stocking]->positive()) return std::nullopt;
  const ValueRange n = *v[stocking], ba = *v[basalArea];
  if (v[meanDiameter] && ba.low >= 0 &&
      !v[meanDiameter]->meets(sqrt(ba / (pi * n)) * exactly(200))) {
    return "the mean diameter is not the one of the basal area and stocking: [" +
           std::string(row.text) + "]";
  }
  if (v[volume] && v[topHeight]) {
    const ValueRange expected =
        ((exactly(0.160008f) / sqrt(n) + exactly(0.276295f)) * *v[topHeight] + exactly(1.26446f)) *
        ba;
    if (!v[volume]->meets(expected)) {
      return "the volume is not the one of the basal area, stocking and top height: [" +
             std::string(row.text) + "]";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenRowRule(const Story& story) {
  for (const Exchange& x : story.exchanges) {
    for (const std::optional<Row>& row : x.rows) {
      if (row) {
        if (auto broken = brokenRow(*row)) return broken;
      }
    }
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
