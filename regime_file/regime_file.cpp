/*
 * Turns the text of a regime file into checked regimes in three stages: guards on the raw text,
 * the TOML parse, and a copy of each [[regime]] table into a FieldTable from which regimeOf builds
 * the regime. The guards run first because the parser must not meet an overlong key. Each key and
 * value copied carries its place as text, so later messages can point into the file without the
 * TOML document. The first failure ends the reading with an InputError, and no partial list is
 * returned.
 */
#include "regime_file/regime_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "regime_file/key_parts.h"
#include "text_encoding/quoted_text.h"
#include "text_encoding/text_encoding.h"
#include "yield_fields/regime_fields.h"

namespace radiata {

namespace {

// Gives `regimes.toml:4:1: `, ready to stand before a message. A region whose line is 0 has no
// position, and then only `regimes.toml: ` is given.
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
  if (first) fail(file, first->source(), "unknown key " + quotedText(first->str()));
}

// Declared ahead because the two functions call each other: a table holds values, and a value may
// be an array of tables.
FieldTable fieldTableOf(std::string_view file, const toml::table& table);

// A value of another type, such as a boolean, a date or a plain array, matches no branch. It is
// not refused here: it keeps FieldValue's initial kind and has its place set, for the reader of
// the field to judge.
FieldValue fieldValueOf(std::string_view file, const toml::node& node) {
  FieldValue value;
  value.place = positionOf(file, node.source());
  if (const auto* whole = node.as_integer()) {
    value.kind = FieldValue::Kind::integer;
    value.integer = whole->get();
  } else if (const auto* real = node.as_floating_point()) {
    value.kind = FieldValue::Kind::real;
    value.real = real->get();
  } else if (const auto* text = node.as_string()) {
    value.kind = FieldValue::Kind::text;
    // Only an array made wholly of tables is followed. That covers an inline `thinning = [{ age_yr
    // = 8 }]` as well as [[regime.thinning]] headers.
    value.text = text->get();
  } else if (const auto* array = node.as_array(); array && array->is_array_of_tables()) {
    value.kind = FieldValue::Kind::tables;
    for (const toml::node& table : *array)
      value.tables.push_back(fieldTableOf(file, *table.as_table()));
  }
  return value;
}

// The table's keys and values in the file's order, each with its place.
FieldTable fieldTableOf(std::string_view file, const toml::table& table) {
  // Pointers are sorted rather than the entries themselves, which the table keeps in key order.
  // They stay valid because the table is not changed meanwhile.
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (auto&& [key, node] : table) entries.emplace_back(&key, &node);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first->source().begin < b.first->source().begin;
  });
  FieldTable fields;
  fields.place = positionOf(file, table.source());
  for (const auto& [key, node] : entries) {
    fields.fields.push_back(
        {std::string(key->str()), positionOf(file, key->source()), fieldValueOf(file, *node)});
  }
  return fields;
}

// A thinning that removes a percentage below 1 was most likely meant as a fraction: 0.3 for 30 %.
void warnOfSmallPercentages(const Regime& regime, const FieldTable& table,
                            const std::function<void(const std::string&)>& warn) {
  // The index `i` serves both the regime's thinnings and the file's thinning tables, so the two
  // must stay in the same order, or a warning would point at the wrong table.
  for (std::size_t i = 0; i < regime.thinnings.size(); ++i) {
    const ThinningRule& rule = regime.thinnings[i];
    if (!rule.byPercent || !(rule.removeBasalAreaPercent > 0 && rule.removeBasalAreaPercent < 1)) {
      continue;
    }
    char text[32];
    const float percent = rule.removeBasalAreaPercent.value();
    // to_chars without a format writes the shortest text that reads back as the same float: 0.3,
    // not 0.300000012. It adds no terminating zero, so the string is built from the end pointer it
    // returns.
    const std::string value(text, std::to_chars(text, text + sizeof text, percent).ptr);
    // The result is used without a test for end(): this point is reached only for a regime with a
    // thinning, and its thinnings were read from this table.
    const auto thinnings = std::find_if(table.fields.begin(), table.fields.end(),
                                        [](const Field& f) { return f.key == "thinning"; });
    warn(thinnings->value.tables[i].place + "regime " + quotedText(regime.name) + ": thinning " +
         std::to_string(i + 1) + ": remove_ba_pct " + value + " is a percentage: " + value +
         " % of the basal area");
  }
}

}  // namespace

std::vector<Regime> readRegimeFile(std::string_view text, std::string_view fileName,
                                   const std::function<void(const std::string&)>& warn) {
  // Only the first line is examined, or the whole text when it has no line end. The test comes
  // before the scan and the parse so that the message names the encoding rather than a syntax
  // error.
  if (looksLikeUtf16(text.substr(0, text.find('\n')))) {
    throw InputError(std::string(fileName) + ":1:1: " + std::string(utf16Message));
  }
  checkKeyParts(text, fileName);
  toml::table document;
  try {
    document = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    // The parser's own exception is turned into an InputError here, so callers have one type to
    // catch for bad input.
    fail(fileName, e.source(), std::string(e.description()));
  }
  rejectUnknownKeys(fileName, document, {"regime"});
  const toml::node* list = document.get("regime");
  if (!list) throw InputError(std::string(fileName) + ": no [[regime]] table");
  const toml::array* tables = list->as_array();
  // Catches `[regime]` with single brackets and `regime = 1`. It also makes the unchecked
  // as_table() in the loop below valid.
  if (!tables || !tables->is_array_of_tables()) {
    fail(fileName, list->source(), "regime: give each regime as a [[regime]] table");
  }
  if (tables->empty()) fail(fileName, list->source(), "no [[regime]] table");
  std::vector<Regime> regimes;
  std::unordered_map<std::string, std::size_t> nameLines;  // each regime's name, with its line
  for (const toml::node& node : *tables) {
    const FieldTable table = fieldTableOf(fileName, *node.as_table());
    Regime regime = regimeOf(table);
    const std::size_t line = node.source().begin.line;
    // try_emplace leaves an existing entry alone, so the message can name the line of the first
    // regime with that name. The map takes a copy of the name, as the regime itself is moved away
    // below.
    if (const auto [first, isNew] = nameLines.try_emplace(regime.name, line); !isNew) {
      fail(fileName, node.source(),
           "regime " + quotedText(regime.name) + " is given again (first on line " +
               std::to_string(first->second) + ")");
    }
    // Warnings go out as each regime is read, so some may already have been given when a later
    // regime fails.
    if (warn) warnOfSmallPercentages(regime, table, warn);
    regimes.push_back(std::move(regime));
  }
  return regimes;
}

}  // namespace radiata
