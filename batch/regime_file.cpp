/*
 * Parses TOML text and checks that its top level holds just an array of `regime` tables. Each
 * table is then copied into a FieldTable, nested tables included, from which regimeOf makes a
 * Regime. Every key, value and table carries its "file:line:column: " prefix along, so that a
 * message can still name the place once the TOML document is left behind. Parse errors and a wrong
 * top-level shape both end as InputError.
 */
#include "batch/regime_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "yield_fields/regime_fields.h"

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
  // A toml++ table iterates by key, not by place in the file, so every unknown key is compared to
  // find the earliest.
  const toml::key* first = nullptr;
  for (auto&& [key, node] : table) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    if (!first || key.source().begin < first->source().begin) first = &key;
  }
  if (first) fail(file, first->source(), "unknown key \"" + std::string(first->str()) + "\"");
}

// Declared ahead because the two functions call each other: a value may be an array of tables,
// whose values may be such arrays again.
FieldTable fieldTableOf(std::string_view file, const toml::table& table);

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
    value.text = text->get();
  } else if (const auto* array = node.as_array(); array && array->is_array_of_tables()) {
    value.kind = FieldValue::Kind::tables;
    for (const toml::node& table : *array)
      value.tables.push_back(fieldTableOf(file, *table.as_table()));
  }
  // A value of another type, such as a boolean, a date or a mixed array, keeps the default kind
  // and has just its place set.
  return value;
}

// The table's keys and values in the file's order, each with its place.
FieldTable fieldTableOf(std::string_view file, const toml::table& table) {
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (auto&& [key, node] : table) entries.emplace_back(&key, &node);
  // Sorting by source position undoes the table's own ordering by key.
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
  // A single-bracket [regime] parses to a table and `regime = 5` to an integer, so both stop here;
  // past this check as_table() cannot be null in the loop below.
  if (!tables || !tables->is_array_of_tables()) {
    fail(fileName, list->source(), "regime: give each regime as a [[regime]] table");
  }
  if (tables->empty()) fail(fileName, list->source(), "no [[regime]] table");
  std::vector<Regime> regimes;
  for (const toml::node& table : *tables)
    regimes.push_back(regimeOf(fieldTableOf(fileName, *table.as_table())));
  return regimes;
}

}  // namespace radiata
