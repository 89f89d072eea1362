#include "yield_fields/stand_fields.h"

#include <array>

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

}  // namespace

std::span<const StandNumberField> standNumberFields() { return numberFields; }

std::string standIdOf(std::string_view cell) {
  const std::string_view id = trimBlanks(cell);
  if (id.empty()) throw InputError(std::string(standIdField) + " is empty");
  return std::string(id);
}

std::optional<Single> standValueOf(const StandNumberField& field, std::string_view cell) {
  if (trimBlanks(cell).empty()) return std::nullopt;
  const std::optional<Single> value = readSingle(cell);
  if (!value) {
    throw InputError(std::string(field.name) + ": \"" + std::string(cell) + "\" is not a number");
  }
  return value;
}

}  // namespace radiata
