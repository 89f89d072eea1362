/*
 * Writes a test's stands and regimes out as the two input files, so that the program can read the
 * same values the library is given directly. Both functions build their text in memory and leave
 * writing it to the caller. Numbers go through shortestText, and a zero stands for a value not
 * given.
 */
#include "tests/batch/input_files.h"

#include "yield_csv/yield_csv.h"

namespace radiata::testing {
namespace {

std::string cell(Single value) { return value > 0 ? shortestText(value) : ""; }

// The shortest text is a TOML integer ("500") or float ("12.3", "1e+10") as it is.
std::string tomlNumber(Single value) { return shortestText(value); }

std::string thinningTable(const ThinningRule& rule) {
  std::string text = "[[regime.thinning]]\n";
  text += rule.trigger == ThinningRule::Trigger::age ? "age_yr = " : "top_height_m = ";
  text += tomlNumber(rule.at) + "\n";
  // A percentage stands alone: returning here keeps any stocking or basal area in the rule out of
  // the file.
  if (rule.byPercent)
    return text + "remove_ba_pct = " + tomlNumber(rule.removeBasalAreaPercent) + "\n";
  if (rule.stocking > 0) text += "stocking_sph = " + tomlNumber(rule.stocking) + "\n";
  if (rule.basalArea > 0) text += "ba_m2_ha = " + tomlNumber(rule.basalArea) + "\n";
  return text;
}

}  // namespace

std::string standListText(const std::vector<StandEntry>& stands) {
  std::string text = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (const StandEntry& s : stands) {
    text += csvField(s.id) + "," + cell(s.siteIndex) + "," + cell(s.age) + "," + cell(s.topHeight) +
            "," + cell(s.stocking) + "," + cell(s.basalArea) + "\n";
  }
  return text;
}

std::string regimeFileText(const std::vector<Regime>& regimes) {
  std::string text;
  for (const Regime& regime : regimes) {
    if (!text.empty()) text += "\n";
    // The name is not escaped, so it must hold no double quote or backslash.
    text += "[[regime]]\nname = \"" + regime.name +
            "\"\nend_age_yr = " + tomlNumber(regime.endAge) + "\n";
    if (regime.back) text += "direction = \"back\"\n";
    for (const ThinningRule& rule : regime.thinnings) text += thinningTable(rule);
  }
  return text;
}

}  // namespace radiata::testing
