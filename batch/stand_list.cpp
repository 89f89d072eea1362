#include "stand_list.h"

#include <array>
#include <optional>
#include <string>

#include "csv_records.h"
#include "grow_stand.h"
#include "number_text.h"
#include "regime.h"

namespace radiata {

namespace {

// The number columns and the member of a stand each fills.
struct NumberColumn {
  std::string_view name;
  Single StandEntry::*value;
};

constexpr std::string_view idColumn = "stand_id";
constexpr std::array<NumberColumn, 5> numberColumns{{
    {"site_index_m", &StandEntry::siteIndex},
    {"age_yr", &StandEntry::age},
    {"top_height_m", &StandEntry::topHeight},
    {"stocking_sph", &StandEntry::stocking},
    {"ba_m2_ha", &StandEntry::basalArea},
}};

// Where each required column stands in a row.
struct ColumnPlaces {
  std::size_t id;
  std::array<std::size_t, numberColumns.size()> numbers;
};

std::string at(std::string_view fileName, int line) {
  return std::string(fileName) + ":" + std::to_string(line) + ": ";
}

std::size_t placeOf(const CsvRecord& header, std::string_view column, std::string_view fileName) {
  std::optional<std::size_t> place;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    if (trimBlanks(header.fields[i]) != column) continue;
    if (place) {
      throw InputError(at(fileName, header.line) + "column \"" + std::string(column) +
                       "\" appears twice");
    }
    place = i;
  }
  if (!place) {
    throw InputError(at(fileName, header.line) + "no column \"" + std::string(column) + "\"");
  }
  return *place;
}

ColumnPlaces placesOf(const CsvRecord& header, std::string_view fileName) {
  ColumnPlaces places{placeOf(header, idColumn, fileName), {}};
  for (std::size_t k = 0; k < numberColumns.size(); ++k) {
    places.numbers[k] = placeOf(header, numberColumns[k].name, fileName);
  }
  return places;
}

StandEntry standOf(const CsvRecord& row, const ColumnPlaces& places, std::string_view fileName) {
  StandEntry stand;
  stand.id = std::string(trimBlanks(row.fields[places.id]));
  if (stand.id.empty()) throw InputError(at(fileName, row.line) + "stand_id is empty");
  for (std::size_t k = 0; k < numberColumns.size(); ++k) {
    const std::string& cell = row.fields[places.numbers[k]];
    if (trimBlanks(cell).empty()) continue;
    const std::optional<Single> value = readSingle(cell);
    if (!value) {
      throw InputError(at(fileName, row.line) + std::string(numberColumns[k].name) + ": \"" + cell +
                       "\" is not a number");
    }
    stand.*numberColumns[k].value = *value;
  }
  return stand;
}

}  // namespace

std::vector<StandEntry> readStandList(std::string_view text, std::string_view fileName) {
  const std::vector<CsvRecord> records = readCsvRecords(text, fileName);
  if (records.empty()) throw InputError(std::string(fileName) + ": no header row");
  const CsvRecord& header = records.front();
  const ColumnPlaces places = placesOf(header, fileName);

  std::vector<StandEntry> stands;
  stands.reserve(records.size() - 1);
  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& row = records[r];
    if (row.fields.size() != header.fields.size()) {
      throw InputError(at(fileName, row.line) + std::to_string(row.fields.size()) +
                       " fields where the header has " + std::to_string(header.fields.size()));
    }
    StandEntry stand = standOf(row, places, fileName);
    try {
      checkStand(stand);
    } catch (const InputError& e) {
      throw InputError(at(fileName, row.line) + e.what());  // the message names the stand
    }
    stands.push_back(std::move(stand));
  }
  return stands;
}

}  // namespace radiata
