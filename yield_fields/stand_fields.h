// A stand's fields as a stand list gives them: its identifier and five numbers, each read from the
// text of its cell, whether the cell comes from a CSV file or from a value of a mapping. One set of
// names and one reading of a cell, so that every source of stands reads the same values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "arithmetic/arithmetic.h"
#include "yield_table/stand_entry.h"

namespace radiata {

// The field that names the stand.
inline constexpr std::string_view standIdField = "stand_id";

// A number field of a stand: its name, with its unit, and the member of StandEntry it fills.
struct StandNumberField {
  std::string_view name;
  Single StandEntry::*value;
};

// site_index_m, age_yr, top_height_m, stocking_sph and ba_m2_ha, in that order.
std::span<const StandNumberField> standNumberFields();

// Whether `name` names `field`, wherever a source of stands names its fields (a stand list's header
// cell, a key of a mapping, a column of a data frame): the same letters in any case, blanks around
// them allowed.
bool namesField(std::string_view name, std::string_view field);

// The stand's identifier from its cell, without the blanks around it. Raises InputError
// ("stand_id is empty") for a cell of nothing but blanks.
std::string standIdOf(std::string_view cell);

// Whether a number cell gives no value: nothing but blanks, or NA or NaN in any case (the marks of
// a missing value that R and spreadsheets write), blanks around them allowed.
bool isNotGiven(std::string_view cell);

// The cell a stand list would hold for a number a program gives as a double: its shortest decimal,
// the text that reads back as the same double ("12.3" for 12.3), so that a number is read as the
// decimal it prints as.
std::string cellOfNumber(double value);

// The value of a number cell, as standValueOf reads it, for a source that puts the field's name in
// its place (`stands[7, "stocking_sph"]: `): its messages do not name the field (`"12o0" is not a
// number`).
std::optional<Single> numberCellValueOf(std::string_view cell);

// The value of a number cell: none for a cell that isNotGiven, else the single-precision value
// nearest to the decimal it holds. Raises InputError naming the field and quoting the cell for
// anything else: `stocking_sph: "12o0" is not a number`, and for a decimal comma
// `site_index_m: "29,5" looks like a number with a decimal comma: write 29.5 with a decimal point`.
std::optional<Single> standValueOf(const StandNumberField& field, std::string_view cell);

}  // namespace radiata
