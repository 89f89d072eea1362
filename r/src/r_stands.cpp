/*
 * Turns a data.frame into checked stands, and a single R argument into an optional number, both by
 * way of the text a stand list's cell would hold. The columns are matched to the stand fields once
 * for the whole frame. Each row is then read id first, then its numbers, and the finished stand is
 * checked last. The first fault met ends the reading with an exception, so no partial list of
 * stands comes back.
 */
#include "r_stands.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "r_values.h"
#include "text_encoding/quoted_text.h"
#include "yield_fields/stand_fields.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"

namespace radiata::r {

namespace {

// A column of the frame: its name as the frame gives it, and its values.
struct Column {
  std::string name;
  // Not protected from R's collector here: the frame or argument it was taken from must stay alive
  // while the column is in use.
  SEXP values = R_NilValue;
};

// The text of the cell in row `row` (from 0), as a stand list's cell would hold it; none for NA.
// `place` is put before a message.
std::optional<std::string> cellOf(const Column& column, R_xlen_t row, const std::string& place) {
  SEXP v = column.values;
  // Tested before the type, because a date column is stored as plain doubles and would otherwise
  // pass for numbers below.
  if (const std::optional<std::string> kind = nonQuantityClassOf(v)) {
    throw InputError(place + "a number or text is needed, not a column of class " + *kind);
  }
  switch (TYPEOF(v)) {
    case REALSXP: {
      const double x = REAL(v)[row];
      // R's NA for doubles is itself a NaN, so this one test covers both.
      if (std::isnan(x)) return std::nullopt;
      return cellOfNumber(x);
    }
    case INTSXP: {
      const int x = INTEGER(v)[row];
      if (x == NA_INTEGER) return std::nullopt;
      // A factor's codes count from 1 and its levels are indexed from 0: code 3 takes the level at
      // index 2. The NA test has to come first, as NA is no index into the levels.
      if (Rf_isFactor(v))
        return utf8TextOf(STRING_ELT(Rf_getAttrib(v, R_LevelsSymbol), x - 1), place);
      return std::to_string(x);
    }
    case STRSXP: {
      SEXP x = STRING_ELT(v, row);
      if (x == NA_STRING) return std::nullopt;
      return utf8TextOf(x, place);
    }
    case LGLSXP:
      // A column of nothing but NA is logical in R, so a missing cell is accepted here and only
      // TRUE or FALSE is refused.
      if (LOGICAL(v)[row] == NA_LOGICAL) return std::nullopt;
      throw InputError(place + "a number or text is needed, not a logical value");
    default:
      throw InputError(place + "a number or text is needed, not a column of type " +
                       Rf_type2char(TYPEOF(v)));
  }
}

// The frame's column that names each field (stand_id, then the numbers), or none; and the columns
// that name none, for the message of a stand that lacks a needed value.
struct Columns {
  std::optional<Column> id;
  // Slot k belongs to entry k of standNumberFields(), and both loops over the fields rely on that
  // pairing, so the field list may have no more entries than this array.
  std::array<std::optional<Column>, 5> numbers;
  std::vector<std::string> unknown;
};

Columns columnsOf(const Rcpp::List& frame) {
  Columns columns;
  SEXP namesValue = Rf_getAttrib(frame, R_NamesSymbol);
  // A list without names gives NULL here and is refused before its names are read.
  if (TYPEOF(namesValue) != STRSXP) {
    throw InputError("stands: a data.frame with the stand list's columns is needed");
  }
  const Rcpp::CharacterVector names(namesValue);
  const std::span<const StandNumberField> fields = standNumberFields();
  // Fills a field's slot once. Names match in any letter case, so a frame can hold both "stand_id"
  // and "Stand_ID"; the second is refused instead of silently replacing the first.
  const auto place = [&](std::optional<Column>& slot, const Column& column,
                         std::string_view field) {
    if (slot) {
      throw InputError("stands: columns " + quotedText(slot->name) + " and " +
                       quotedText(column.name) + " both name " + std::string(field));
    }
    slot = column;
  };
  for (R_xlen_t i = 0; i < frame.size(); ++i) {
    const Column column{
        utf8TextOf(names[i], "stands: the name of column " + std::to_string(i + 1) + ": "),
        frame[i]};
    // A frame built by hand may have columns of other lengths, which would be read past their end.
    if (Rf_xlength(column.values) != Rf_xlength(frame[0])) {
      throw InputError("stands: column " + quotedText(column.name) + " has length " +
                       std::to_string(Rf_xlength(column.values)) + ", the first column " +
                       std::to_string(Rf_xlength(frame[0])));
    }
    bool known = false;
    if (namesField(column.name, standIdField)) {
      place(columns.id, column, standIdField);
      known = true;
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (namesField(column.name, fields[k].name)) {
        place(columns.numbers[k], column, fields[k].name);
        known = true;
      }
    }
    if (!known) columns.unknown.push_back(column.name);
  }
  return columns;
}

// For the unknown columns "plot" and "dbh" this gives " (unknown columns: plot, dbh)", which lets
// a user spot a misspelt header behind a value reported as not given.
std::string unknownNote(const std::vector<std::string>& unknown) {
  if (unknown.empty()) return "";
  std::string note = " (unknown columns: ";
  for (std::size_t i = 0; i < unknown.size(); ++i) note += (i ? ", " : "") + unknown[i];
  return note + ")";
}

}  // namespace

std::vector<StandEntry> standsOfFrame(const Rcpp::List& frame) {
  const Columns columns = columnsOf(frame);
  // The first column's length serves for the whole frame, since columnsOf has refused columns of
  // other lengths. A frame without columns has no rows and gives an empty result.
  const R_xlen_t rows = frame.size() == 0 ? 0 : Rf_xlength(frame[0]);
  const std::span<const StandNumberField> fields = standNumberFields();
  std::vector<StandEntry> stands;
  stands.reserve(static_cast<std::size_t>(rows));
  // The row of each stand id, to find one given again: two stands of one id would give rows that
  // cannot be told apart.
  std::unordered_map<std::string, R_xlen_t> idRows;
  for (R_xlen_t row = 0; row < rows; ++row) {
    const std::string rowPlace = "stands[" + std::to_string(row + 1) + ", ";
    const auto cellPlace = [&](const Column& column) {
      return rowPlace + quotedText(column.name) + "]: ";
    };
    StandEntry stand;
    std::string idText;
    // A frame without an id column and an NA cell both give empty text, which is left to standIdOf
    // to judge.
    if (columns.id) idText = cellOf(*columns.id, row, cellPlace(*columns.id)).value_or("");
    try {
      stand.id = standIdOf(idText);
    } catch (const InputError& e) {
      throw InputError(rowPlace + "]: " + e.what() + unknownNote(columns.unknown));
    }
    // The key is the id as standIdOf returns it, not the cell's text. try_emplace leaves an
    // earlier entry alone, so the message can name the first row: an id first met at index 2 is
    // reported as row 3.
    const auto [first, isNew] = idRows.try_emplace(stand.id, row);
    if (!isNew) {
      throw InputError(cellPlace(*columns.id) + "stand id " + quotedText(stand.id) +
                       " is given again (first in row " + std::to_string(first->second + 1) + ")");
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
      // An absent column, an NA cell and a cell text that yields no number all leave the field at
      // StandEntry's default, for checkStand to deal with.
      if (!columns.numbers[k]) continue;
      const std::string place = cellPlace(*columns.numbers[k]);
      // Read outside the try block, because cellOf puts the place before its own messages and a
      // second one would be added there.
      const std::optional<std::string> cell = cellOf(*columns.numbers[k], row, place);
      if (!cell) continue;
      try {
        if (const std::optional<Single> value = numberCellValueOf(*cell)) {
          stand.*fields[k].value = *value;
        }
      } catch (const InputError& e) {
        throw InputError(place + e.what());
      }
    }
    try {
      // Runs once all the fields are set. The place names the row alone, as a value that is
      // lacking may have no column to point to.
      checkStand(stand);
    } catch (const InputError& e) {
      throw InputError(rowPlace + "]: " + e.what() + unknownNote(columns.unknown));
    }
    stands.push_back(std::move(stand));
  }
  return stands;
}

std::optional<Single> standValueOfArgument(SEXP value, const char* name) {
  // Tested before the length, because NULL has length 0 and would be refused as a wrong number of
  // values.
  if (Rf_isNull(value)) return std::nullopt;
  if (Rf_xlength(value) != 1) {
    throw InputError(std::string(name) + ": one value is needed, not " +
                     std::to_string(Rf_xlength(value)));
  }
  const std::string place = std::string(name) + ": ";
  // The argument is treated as row 0 of a column bearing its name, so it follows the same rules on
  // classes, factors and NA as a frame's cell.
  const std::optional<std::string> cell = cellOf({name, value}, 0, place);
  if (!cell) return std::nullopt;
  try {
    return numberCellValueOf(*cell);
  } catch (const InputError& e) {
    throw InputError(place + e.what());
  }
}

}  // namespace radiata::r
