/*
 * Turns a table of keys and values into a checked Regime, stopping at the first fault with an
 * InputError whose text opens with the place of the fault. regimeOf rejects unknown keys first,
 * then reads the name, which the later messages quote, then the other values and the thinnings in
 * turn. checkRegime comes last, on the whole regime; it is handed no places, so its messages get
 * theirs here.
 */
#include "yield_fields/regime_fields.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "text_encoding/quoted_text.h"

namespace radiata {

namespace {

// Marked noreturn so that choiceOf can end with a call to it and have no value to return.
[[noreturn]] void fail(const std::string& place, const std::string& what) {
  throw InputError(place + what);
}

// Names the first key of the table that is not one of `known`.
void rejectUnknownKeys(const FieldTable& table, std::initializer_list<std::string_view> known) {
  for (const Field& field : table.fields) {
    if (std::find(known.begin(), known.end(), field.key) == known.end()) {
      fail(field.keyPlace, "unknown key " + quotedText(field.key));
    }
  }
}

// The pointer leads into the table and is good only as long as the table is; null means the key is
// absent. Of two fields with one key the first counts.
const Field* fieldOf(const FieldTable& table, std::string_view key) {
  for (const Field& field : table.fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

Single singleOf(const Field& field) { return regimeNumberOf(field.value, field.key); }

// A text value that must be one of `choices`; the index of the one it is.
std::size_t choiceOf(const Field& field, std::initializer_list<std::string_view> choices,
                     const std::string& context) {
  std::string listed;
  std::size_t index = 0;
  for (const std::string_view choice : choices) {
    // A value that is not text matches nothing and so ends in the message, such as if_passed:
    // "skip" or "apply".
    if (field.value.kind == FieldValue::Kind::text && field.value.text == choice) return index;
    listed += (listed.empty() ? "\"" : " or \"") + std::string(choice) + "\"";
    ++index;
  }
  fail(field.value.place, context + field.key + ": " + listed);
}

ThinningRule thinningOf(const FieldTable& table, const std::string& context) {
  rejectUnknownKeys(
      table, {"age_yr", "top_height_m", "stocking_sph", "ba_m2_ha", "remove_ba_pct", "if_passed"});
  ThinningRule rule;
  const Field* age = fieldOf(table, "age_yr");
  const Field* topHeight = fieldOf(table, "top_height_m");
  if (age && topHeight) {
    fail(topHeight->value.place, context + "both age_yr and top_height_m given");
  }
  if (age) {
    rule.trigger = ThinningRule::Trigger::age;
    rule.at = singleOf(*age);
  } else if (topHeight) {
    rule.trigger = ThinningRule::Trigger::topHeight;
    rule.at = singleOf(*topHeight);
  } else {
    fail(table.place, context + "no age_yr or top_height_m");
  }
  if (const Field* stocking = fieldOf(table, "stocking_sph")) rule.stocking = singleOf(*stocking);
  if (const Field* basalArea = fieldOf(table, "ba_m2_ha")) rule.basalArea = singleOf(*basalArea);
  if (const Field* percent = fieldOf(table, "remove_ba_pct")) {
    rule.byPercent = true;
    rule.removeBasalAreaPercent = singleOf(*percent);
  }
  if (const Field* ifPassed = fieldOf(table, "if_passed")) {
    // Index 1 is "apply", so the order of the choices matters; with no key the rule keeps its
    // default.
    rule.applyIfPassed = choiceOf(*ifPassed, {"skip", "apply"}, context) == 1;
  }
  return rule;
}

}  // namespace

Single regimeNumberOf(const FieldValue& v, std::string_view key) {
  float value = 0.0f;
  if (v.kind == FieldValue::Kind::integer) {
    // Above 2^24 not every integer has a float: 16777217 becomes 16777216, without an error.
    value = static_cast<float>(v.integer);
  } else if (v.kind == FieldValue::Kind::real) {
    value = static_cast<float>(v.real);
  } else {
    fail(v.place, std::string(key) + ": not a number");
  }
  // A finite value of the file that single precision cannot hold, or holds only as zero.
  if (v.kind == FieldValue::Kind::real && std::isfinite(v.real) &&
      (!std::isfinite(value) || (value == 0 && v.real != 0))) {
    // 1e39 turns to infinity and 1e-50 to zero in `value`, while v.real is finite and not zero. An
    // infinity or NaN in the source itself goes on to the next check and its other message.
    fail(v.place, std::string(key) + ": outside the range of single precision");
  }
  if (!std::isfinite(value)) fail(v.place, std::string(key) + ": not a finite number");
  return value;
}

Regime regimeOf(const FieldTable& table) {
  rejectUnknownKeys(table, {"name", "end_age_yr", "direction", "thinning"});
  Regime regime;
  const Field* name = fieldOf(table, "name");
  if (!name) fail(table.place, "regime with no name");
  if (name->value.kind != FieldValue::Kind::text) fail(name->value.place, "name: not a string");
  regime.name = name->value.text;
  const std::string context = "regime " + quotedText(regime.name) + ": ";

  const Field* endAge = fieldOf(table, "end_age_yr");
  if (!endAge) fail(table.place, context + "no end_age_yr");
  regime.endAge = singleOf(*endAge);
  if (const Field* direction = fieldOf(table, "direction")) {
    regime.back = choiceOf(*direction, {"forward", "back"}, context) == 1;
  }

  // Kept outside the block for the handler below, which needs the places of the thinning tables.
  const std::vector<FieldTable>* thinningTables = nullptr;
  if (const Field* thinnings = fieldOf(table, "thinning")) {
    if (thinnings->value.kind != FieldValue::Kind::tables) {
      fail(thinnings->value.place, context + "give each thinning as a [[regime.thinning]] table");
    }
    thinningTables = &thinnings->value.tables;
    for (const FieldTable& thinning : *thinningTables) {
      const std::string thinningContext =
          context + "thinning " + std::to_string(regime.thinnings.size() + 1) + ": ";
      regime.thinnings.push_back(thinningOf(thinning, thinningContext));
    }
  }
  try {
    // Only this call lies in the try block: the errors raised above already start with a place and
    // would get a second one.
    checkRegime(regime);
  } catch (const InputError& e) {
    // At the table the message is about: the thinning's where it names one, else the regime's.
    const std::optional<std::size_t> thinning = e.thinning();
    // A thinning's index in the regime is also its table's, as each table added one rule in order.
    fail(thinning ? (*thinningTables)[*thinning].place : table.place, e.what());
  }
  return regime;
}

}  // namespace radiata
