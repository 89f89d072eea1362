/*
 * Reads the text of a stand's cells into an identifier and optional single-precision numbers,
 * throwing InputError for text it cannot read. A number cell is first tested for a missing value,
 * then read; only if the reading fails is the text examined again to choose the message.
 * standValueOf adds the field's name to that message, so both entry points accept the same cells.
 */
#include "yield_fields/stand_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "text_encoding/quoted_text.h"
#include "yield_fields/decimal_number.h"
#include "yield_table/input_error.h"

namespace radiata {

namespace {

constexpr std::array<StandNumberField, 5> numberFields{{
    {"site_index_m", &StandEntry::siteIndex},
    {"age_yr", &StandEntry::age},
    {"top_height_m", &StandEntry::topHeight},
    {"stocking_sph", &StandEntry::stocking},
    {"ba_m2_ha", &StandEntry::basalArea},
}};

// Whether two words have the same letters, whatever their case.
bool sameInAnyCase(std::string_view a, std::string_view b) {
  // This form of std::equal compares lengths as well, so "na" does not match "nan". The casts are
  // needed because std::tolower is undefined for a negative char.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const StandNumberField> standNumberFields() { return numberFields; }

bool namesField(std::string_view name, std::string_view field) {
  return sameInAnyCase(trimBlanks(name), field);
}

std::string standIdOf(std::string_view cell) {
  const std::string_view id = trimBlanks(cell);
  if (id.empty()) throw InputError(std::string(standIdField) + " is empty");
  return std::string(id);
}

bool isNotGiven(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  return text.empty() || sameInAnyCase(text, "na") || sameInAnyCase(text, "nan");
}

std::string cellOfNumber(double value) {
  char text[32];
  // std::to_chars writes no terminating null, so the string must end at result.ptr. The shortest
  // form of a double takes at most 24 characters, which fits.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::optional<Single> numberCellValueOf(std::string_view cell) {
  if (isNotGiven(cell)) return std::nullopt;
  const std::optional<Single> value = readSingle(cell);
  if (value) return value;
  const std::string quoted = quotedText(cell);
  if (isBeyondSingle(cell)) throw InputError(quoted + " is outside the range of single precision");
  // A number written with a decimal comma, as a spreadsheet set to such a locale writes it.
  const std::string_view text = trimBlanks(cell);
  // "29,5" becomes "29.5", which reads, so the message can suggest it. "1,234.5" and "1,2,3" fail
  // this test and are reported as not a number.
  if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string_view::npos) {
    std::string pointed(text);
    pointed[pointed.find(',')] = '.';
    if (readSingle(pointed)) {
      throw InputError(quoted + " looks like a number with a decimal comma: write " + pointed +
                       " with a decimal point");
    }
  }
  throw InputError(quoted + " is not a number");
}

std::optional<Single> standValueOf(const StandNumberField& field, std::string_view cell) {
  try {
    return numberCellValueOf(cell);
  } catch (const InputError& e) {
    throw InputError(std::string(field.name) + ": " + e.what());
  }
}

}  // namespace radiata
