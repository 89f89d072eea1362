#include "tests/support/interactive_answers.h"

#include <stdexcept>

#include "yield_csv/yield_csv.h"

namespace radiata::testing {
namespace {

std::string typed(Single value) { return value > 0 ? shortestText(value) : "0"; }

// A residual value as typed at the thinning prompt: the value, or an empty reply for one the
// program is to derive.
std::string residualReply(Single value) { return value > 0 ? shortestText(value) : ""; }

bool startsAtSevenMetres(const StandEntry& stand) {
  return stand.siteIndex > 0 && !(stand.age > 0) && !(stand.topHeight > 0);
}

}  // namespace

std::string interactiveAnswers(const StandEntry& stand, const Regime& regime,
                               const std::vector<YieldRow>& rows) {
  std::string replies =
      typed(stand.siteIndex) + "," + typed(stand.age) + "," + typed(stand.topHeight) + "\n";
  replies += typed(stand.stocking) + "\n";
  if (!startsAtSevenMetres(stand)) replies += typed(stand.basalArea) + "\n";

  // The age of the stand the step prompt shows.
  Single current = rows.empty() ? Single(0.0f) : rows.front().age;
  std::size_t applied = 0;  // thinnings of the regime already replied to
  for (const YieldRow& row : rows) {
    if (row.kind == RowKind::before) {
      if (row.age != current) replies += shortestText(row.age) + "\n";
      current = row.age;
      replies += "T\n";
    } else if (row.kind == RowKind::after) {
      if (applied == regime.thinnings.size()) {
        throw std::invalid_argument("the rows apply more thinnings than the regime has");
      }
      const ThinningRule& rule = regime.thinnings[applied++];
      if (rule.byPercent) {
        replies += "\n" + residualReply(row.basalArea) + "\n";
      } else {
        replies += residualReply(rule.stocking) + "\n" + residualReply(rule.basalArea) + "\n";
      }
    }
  }
  if (regime.endAge != current) replies += shortestText(regime.endAge) + "\n";
  return replies + "S\nn\n";
}

}  // namespace radiata::testing
