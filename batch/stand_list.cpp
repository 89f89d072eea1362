#include "batch/stand_list.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "batch/input_copy.h"
#include "batch/input_file.h"
#include "text_encoding/quoted_text.h"
#include "yield_fields/decimal_number.h"
#include "yield_fields/stand_fields.h"
#include "yield_table/grow_stand.h"
#include "yield_table/regime.h"

namespace radiata {

namespace {

std::string at(std::string_view fileName, LineNumber line) {
  return std::string(fileName) + ":" + std::to_string(line) + ": ";
}

// The column names a stand is read from: the id's, then the numbers'.
std::vector<std::string_view> requiredColumns() {
  std::vector<std::string_view> required{standIdField};
  for (const StandNumberField& field : standNumberFields()) required.push_back(field.name);
  return required;
}

// How many of the required columns the header names.
int namedColumns(const CsvRecord& header) {
  int named = 0;
  for (const std::string_view column : requiredColumns()) {
    named += std::any_of(header.fields.begin(), header.fields.end(),
                         [&](const std::string& cell) { return namesField(cell, column); });
  }
  return named;
}

std::size_t placeOf(const CsvRecord& header, std::string_view column, std::string_view fileName) {
  std::optional<std::size_t> place;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    if (!namesField(header.fields[i], column)) continue;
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

std::optional<CsvRecord> headerOf(CsvRecordReader& records, std::optional<char> separator) {
  if (separator) return records.next();
  return records.nextUnderBestOf(standListSeparators, namedColumns);
}

StandListColumns columnsOf(const std::optional<CsvRecord>& header, std::string_view fileName) {
  if (!header) throw InputError(std::string(fileName) + ": no header row");
  StandListColumns columns{header->fields.size(), placeOf(*header, standIdField, fileName), {}};
  const std::span<const StandNumberField> fields = standNumberFields();
  // `numbers[k]` is the position in a row of the k-th entry of standNumberFields(); standOf walks
  // the same list in the same order.
  for (std::size_t k = 0; k < fields.size(); ++k) {
    columns.numbers[k] = placeOf(*header, fields[k].name, fileName);
  }
  return columns;
}

bool allBlank(const CsvRecord& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& cell) { return trimBlanks(cell).empty(); });
}

}  // namespace

StandListReader::StandListReader(std::istream& in, std::string_view fileName,
                                 std::optional<char> separator)
    : records_(in, fileName, separator.value_or(',')),
      fileName_(fileName),
      columns_(columnsOf(headerOf(records_, separator), fileName)) {}

std::optional<StandEntry> StandListReader::next() {
  const std::optional<CsvRecord> row = records_.next();
  if (!row) return std::nullopt;
  const auto bad = [&](const std::string& what) {
    return BadRecord(at(fileName_, row->line) + what, row->line);
  };
  if (allBlank(*row)) throw bad("a row of empty cells");
  const bool firstRow = !rowRead_;
  rowRead_ = true;
  if (row->fields.size() != columns_.fieldCount) {
    // A header one field short of the first row is what R's write.table writes with row names.
    const bool rowNames = firstRow && row->fields.size() == columns_.fieldCount + 1;
    throw bad(std::to_string(row->fields.size()) + " fields where the header has " +
              std::to_string(columns_.fieldCount) +
              (rowNames ? ": is the first a row name, as R's write.table writes them? Write the "
                          "list with row.names = FALSE"
                        : ""));
  }
  StandEntry stand;
  try {
    stand.id = standIdOf(row->fields[columns_.id]);
    const auto [first, isNew] = idLines_.try_emplace(stand.id, row->line);
    if (!isNew) {
      throw InputError("stand id " + quotedText(stand.id) + " is given again (first on line " +
                       std::to_string(first->second) + ")");
    }
    const std::span<const StandNumberField> fields = standNumberFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (const std::optional<Single> value =
              standValueOf(fields[k], row->fields[columns_.numbers[k]])) {
        stand.*fields[k].value = *value;
      }
    }
    checkStand(stand);  // the message names the stand
  } catch (const InputError& e) {
    throw bad(e.what());
  }
  return stand;
}

namespace {

// The file the stands are read from, each time: the stand list itself, or its copy.
const std::string& fileOf(const CheckedStandList& list) {
  return list.copy ? list.copy->path().native() : list.path;
}

[[noreturn]] void changed(const CheckedStandList& list) {
  throw InputError(list.path + ": changed after it was checked");
}

// A reader of the stand list again, its header read and found as it was.
StandListReader readerAgain(std::istream& file, const CheckedStandList& list) {
  std::optional<StandListReader> reader;
  try {
    reader.emplace(file, list.path, list.separator);
  } catch (const InputError&) {
    changed(list);  // its header was good when it was checked
  }
  if (reader->columns() != list.columns) changed(list);
  return std::move(*reader);
}

}  // namespace

CheckedStandList checkStandList(const std::string& path, const StandListOptions& options) {
  CheckedStandList list{path, nullptr, ',', {}, 0, {}};
  std::ifstream file;
  if (isStandardInput(path)) {
    // Copied once, straight from standard input, to the copy the stands are read from.
    list.copy = copyOfInput(std::cin, path, "radiata-yield-stands.csv");
    file = openInputFile(fileOf(list));
  } else {
    file = openInputFile(path);
    if (!canReadAgain(path)) {
      list.copy = copyOfInput(file, path, "radiata-yield-stands.csv");
      file = openInputFile(fileOf(list));
    }
  }
  StandListReader reader(file, path, options.separator);
  list.separator = reader.separator();
  list.columns = reader.columns();
  for (;;) {
    try {
      if (!reader.next()) break;
      ++list.standCount;
    } catch (const BadRecord& e) {
      if (!options.skipBadRows) throw;
      list.skipped.push_back(e);
    }
  }
  return list;
}

StandListStands::StandListStands(CheckedStandList list)
    : list_(std::move(list)),
      file_(openInputFile(fileOf(list_))),
      reader_(readerAgain(file_, list_)) {}

// The next stand, past the rows skipped when the list was checked; each must be a bad row again, on
// the line it was on.
std::optional<StandEntry> StandListStands::nextKept() {
  for (;;) {
    try {
      return reader_.next();
    } catch (const BadRecord& e) {
      if (skipped_ == list_.skipped.size() || e.line() != list_.skipped[skipped_].line()) {
        changed(list_);
      }
      ++skipped_;
    }
  }
}

StandEntry StandListStands::next() {
  std::optional<StandEntry> stand = nextKept();
  if (!stand) changed(list_);
  ++read_;
  // The last stand must end the file, as it did.
  if (read_ == list_.standCount && nextKept()) changed(list_);
  return std::move(*stand);
}

}  // namespace radiata
