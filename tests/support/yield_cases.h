// Stands and regimes whose yield tables the tests hold against the interactive program: between
// them every way a stand is described and every kind of thinning a regime has.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "yield_table/regime.h"
#include "yield_table/stand_entry.h"

namespace radiata::testing {

struct YieldCase {
  std::string name;  // letters, digits and underscores: a test's name
  StandEntry stand;
  // Its thinnings are listed in the order in which they fall on the stand.
  Regime regime;
};

// A case shows as its name.
std::ostream& operator<<(std::ostream& out, const YieldCase& yieldCase);

// A thinning rule triggered at a table age, or at a top height.
ThinningRule thinAtAge(float age, float stocking, float basalArea);
ThinningRule thinAtHeight(float topHeight, float stocking, float basalArea);
// A rule that removes a percentage of the basal area.
ThinningRule thinPercentAtAge(float age, float percent);
ThinningRule thinPercentAtHeight(float topHeight, float percent);

const std::vector<YieldCase>& agreementCases();

}  // namespace radiata::testing
