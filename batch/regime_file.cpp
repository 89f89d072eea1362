#include "regime_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace radiata {

namespace {

std::string positionOf(std::string_view file, const toml::source_region& where) {
  std::string text(file);
  if (where.begin.line > 0) {
    text += ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column);
  }
  return text + ": ";
}

[[noreturn]] void fail(std::string_view file, const toml::source_region& where,
                       const std::string& what) {
  throw InputError(positionOf(file, where) + what);
}

// Names the first key of the table, in the file's order, that is not one of `known`.
void rejectUnknownKeys(std::string_view file, const toml::table& table,
                       std::initializer_list<std::string_view> known) {
  const toml::key* first = nullptr;
  for (auto&& [key, node] : table) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    if (!first || key.source().begin < first->source().begin) first = &key;
  }
  if (first) fail(file, first->source(), "unknown key \"" + std::string(first->str()) + "\"");
}

// A TOML integer or float as the nearest single-precision value.
Single singleOf(std::string_view file, const toml::node& node, std::string_view key) {
  float value = 0.0f;
  if (const auto* whole = node.as_integer()) {
    value = static_cast<float>(whole->get());
  } else if (const auto* real = node.as_floating_point()) {
    value = static_cast<float>(real->get());
  } else {
    fail(file, node.source(), std::string(key) + ": not a number");
  }
  if (!std::isfinite(value)) fail(file, node.source(), std::string(key) + ": not a finite number");
  return value;
}

ThinningRule thinningOf(std::string_view file, const toml::table& table,
                        const std::string& context) {
  rejectUnknownKeys(file, table,
                    {"age_yr", "top_height_m", "stocking_sph", "ba_m2_ha", "remove_ba_pct"});
  ThinningRule rule;
  const toml::node* age = table.get("age_yr");
  const toml::node* topHeight = table.get("top_height_m");
  if (age && topHeight) {
    fail(file, topHeight->source(), context + "both age_yr and top_height_m given");
  }
  if (age) {
    rule.trigger = ThinningRule::Trigger::age;
    rule.at = singleOf(file, *age, "age_yr");
  } else if (topHeight) {
    rule.trigger = ThinningRule::Trigger::topHeight;
    rule.at = singleOf(file, *topHeight, "top_height_m");
  } else {
    fail(file, table.source(), context + "no age_yr or top_height_m");
  }
  if (const toml::node* stocking = table.get("stocking_sph")) {
    rule.stocking = singleOf(file, *stocking, "stocking_sph");
  }
  if (const toml::node* basalArea = table.get("ba_m2_ha")) {
    rule.basalArea = singleOf(file, *basalArea, "ba_m2_ha");
  }
  if (const toml::node* percent = table.get("remove_ba_pct")) {
    rule.byPercent = true;
    rule.removeBasalAreaPercent = singleOf(file, *percent, "remove_ba_pct");
  }
  return rule;
}

// Checks the regime, pointing a message at the table it concerns: the thinning's where the
// message is about one, else the regime's.
void checkWhere(std::string_view file, const Regime& regime, const toml::table& regimeTable,
                const std::vector<const toml::table*>& thinningTables) {
  try {
    checkRegime(regime);
  } catch (const InputError& e) {
    const std::optional<std::size_t> thinning = e.thinning();
    fail(file, thinning ? thinningTables[*thinning]->source() : regimeTable.source(), e.what());
  }
}

Regime regimeOf(std::string_view file, const toml::table& table) {
  rejectUnknownKeys(file, table, {"name", "end_age_yr", "thinning"});
  Regime regime;
  const toml::node* name = table.get("name");
  if (!name) fail(file, table.source(), "regime with no name");
  if (!name->is_string()) fail(file, name->source(), "name: not a string");
  regime.name = name->as_string()->get();
  const std::string context = "regime \"" + regime.name + "\": ";

  const toml::node* endAge = table.get("end_age_yr");
  if (!endAge) fail(file, table.source(), context + "no end_age_yr");
  regime.endAge = singleOf(file, *endAge, "end_age_yr");

  // Each thinning's table, for a message about that thinning.
  std::vector<const toml::table*> thinningTables;
  if (const toml::node* thinnings = table.get("thinning")) {
    const toml::array* tables = thinnings->as_array();
    if (!tables || !tables->is_array_of_tables()) {
      fail(file, thinnings->source(),
           context + "give each thinning as a [[regime.thinning]] table");
    }
    for (const toml::node& thinning : *tables) {
      const std::string thinningContext =
          context + "thinning " + std::to_string(regime.thinnings.size() + 1) + ": ";
      thinningTables.push_back(thinning.as_table());
      regime.thinnings.push_back(thinningOf(file, *thinning.as_table(), thinningContext));
    }
  }
  checkWhere(file, regime, table, thinningTables);
  return regime;
}

}  // namespace

std::vector<Regime> readRegimeFile(std::string_view text, std::string_view fileName) {
  toml::table document;
  try {
    document = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    fail(fileName, e.source(), std::string(e.description()));
  }
  rejectUnknownKeys(fileName, document, {"regime"});
  const toml::node* list = document.get("regime");
  if (!list) throw InputError(std::string(fileName) + ": no [[regime]] table");
  const toml::array* tables = list->as_array();
  if (!tables || !tables->is_array_of_tables()) {
    fail(fileName, list->source(), "regime: give each regime as a [[regime]] table");
  }
  if (tables->empty()) fail(fileName, list->source(), "no [[regime]] table");
  std::vector<Regime> regimes;
  for (const toml::node& table : *tables) regimes.push_back(regimeOf(fileName, *table.as_table()));
  return regimes;
}

}  // namespace radiata
