#include "batch/stand_list.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "batch/input_file.h"
#include "yield_fields/decimal_number.h"
#include "yield_fields/stand_fields.h"
#include "yield_table/grow_stand.h"
#include "yield_table/regime.h"

namespace radiata {

namespace {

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

StandListColumns columnsOf(const std::optional<CsvRecord>& header, std::string_view fileName) {
  if (!header) throw InputError(std::string(fileName) + ": no header row");
  StandListColumns columns{header->fields.size(), placeOf(*header, standIdField, fileName), {}};
  const std::span<const StandNumberField> fields = standNumberFields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    columns.numbers[k] = placeOf(*header, fields[k].name, fileName);
  }
  return columns;
}

StandEntry standOf(const CsvRecord& row, const StandListColumns& columns,
                   std::string_view fileName) {
  try {
    StandEntry stand;
    stand.id = standIdOf(row.fields[columns.id]);
    const std::span<const StandNumberField> fields = standNumberFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (const std::optional<Single> value =
              standValueOf(fields[k], row.fields[columns.numbers[k]])) {
        stand.*fields[k].value = *value;
      }
    }
    return stand;
  } catch (const InputError& e) {
    throw InputError(at(fileName, row.line) + e.what());
  }
}

}  // namespace

StandListReader::StandListReader(std::istream& in, std::string_view fileName)
    : records_(in, fileName), fileName_(fileName), columns_(columnsOf(records_.next(), fileName)) {}

std::optional<StandEntry> StandListReader::next() {
  const std::optional<CsvRecord> row = records_.next();
  if (!row) return std::nullopt;
  if (row->fields.size() != columns_.fieldCount) {
    throw InputError(at(fileName_, row->line) + std::to_string(row->fields.size()) +
                     " fields where the header has " + std::to_string(columns_.fieldCount));
  }
  StandEntry stand = standOf(*row, columns_, fileName_);
  try {
    checkStand(stand);
  } catch (const InputError& e) {
    throw InputError(at(fileName_, row->line) + e.what());  // the message names the stand
  }
  return stand;
}

namespace {

// The file the stands are read from, each time: the stand list itself, or its copy.
const std::string& fileOf(const CheckedStandList& list) {
  return list.copy ? list.copy->path().native() : list.path;
}

// A copy of all that `in` holds, for a stand list that can be read only once.
std::unique_ptr<TemporaryFile> copyOf(std::ifstream& in, const std::string& path) {
  auto copy = std::make_unique<TemporaryFile>(std::filesystem::temp_directory_path(),
                                              "radiata-yield-stands.csv");
  // Copying nothing would count as a failure to write.
  if (in.peek() != std::ifstream::traits_type::eof()) copy->stream() << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": cannot read");
  copy->close(copy->path());
  return copy;
}

[[noreturn]] void changed(const CheckedStandList& list) {
  throw InputError(list.path + ": changed after it was checked");
}

// A reader of the stand list again, its header read and found as it was.
StandListReader readerAgain(std::istream& file, const CheckedStandList& list) {
  std::optional<StandListReader> reader;
  try {
    reader.emplace(file, list.path);
  } catch (const InputError&) {
    changed(list);  // its header was good when it was checked
  }
  if (reader->columns() != list.columns) changed(list);
  return std::move(*reader);
}

}  // namespace

CheckedStandList checkStandList(const std::string& path) {
  CheckedStandList list{path, nullptr, {}, 0};
  std::ifstream file = openInputFile(path);
  if (!canReadAgain(path)) {
    list.copy = copyOf(file, path);
    file = openInputFile(fileOf(list));
  }
  StandListReader reader(file, path);
  list.columns = reader.columns();
  while (reader.next()) ++list.standCount;
  return list;
}

StandListStands::StandListStands(CheckedStandList list)
    : list_(std::move(list)),
      file_(openInputFile(fileOf(list_))),
      reader_(readerAgain(file_, list_)) {}

StandEntry StandListStands::next() {
  std::optional<StandEntry> stand = reader_.next();
  if (!stand) changed(list_);
  ++read_;
  // The last stand must end the file, as it did.
  if (read_ == list_.standCount && reader_.next()) changed(list_);
  return std::move(*stand);
}

}  // namespace radiata
