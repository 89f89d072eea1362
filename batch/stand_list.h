// The stand list: a CSV file with a header row, then one stand a row. It is read twice: once
// whole to check every stand before anything is written, keeping only their number, and again
// while the stands are grown, a stand at a time as the runs need them.
#pragma once

#include <array>
#include <cstddef>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "batch/csv_records.h"
#include "batch/output_file.h"
#include "yield_table/stand_entry.h"

namespace radiata {

// Where the header puts the columns a stand is read from.
struct StandListColumns {
  std::size_t fieldCount = 0;  // fields in the header, and so in every row
  std::size_t id = 0;
  std::array<std::size_t, 5> numbers{};  // site index, age, top height, stocking, basal area

  bool operator==(const StandListColumns&) const = default;
};

// The separators a stand list's header may split on, and the one its header shows when no other is
// asked for: the one under which it names the most of the required columns.
inline constexpr std::array<char, 3> standListSeparators{',', ';', '\t'};

// The stands of a stand list's text, read from `in` in order. The header names the columns, in
// any order, whatever their case and with blanks around them allowed: stand_id, site_index_m,
// age_yr, top_height_m, stocking_sph and ba_m2_ha are required, any other column is ignored. A
// number cell holds a number (blanks around it allowed) or nothing; an empty cell, NA or NaN, or a
// value of zero or less, is a value not given. Every stand is checked as the model will complete
// it, and no stand id is given twice. Raises BadRecord for a row that gives no stand, naming the
// file and line: `stands.csv:7: stocking_sph: "12o0" is not a number`; the reading can go on at
// the next row. Raises InputError for a fault of the whole file (its header, its encoding, a quote
// left open).
class StandListReader {
 public:
  // Reads the header, its fields separated by `separator`, or when none is given by the one of
  // standListSeparators that the header shows.
  StandListReader(std::istream& in, std::string_view fileName,
                  std::optional<char> separator = std::nullopt);

  const StandListColumns& columns() const { return columns_; }
  char separator() const { return records_.separator(); }
  // The next stand; none after the last.
  std::optional<StandEntry> next();

 private:
  CsvRecordReader records_;
  std::string fileName_;
  StandListColumns columns_;
  std::unordered_map<std::string, LineNumber>
      idLines_;           // each stand id, with the line that gave it
  bool rowRead_ = false;  // whether a row after the header has been read
};

// What checking a stand list file found: enough to read its stands again and to notice that it
// changed in between.
struct CheckedStandList {
  std::string path;  // the file as named, for messages
  // A copy of a stand list that can be read only once (a pipe), read again in its place; none for
  // a file.
  std::unique_ptr<TemporaryFile> copy;
  char separator = ',';
  StandListColumns columns;
  std::size_t standCount = 0;
  std::vector<BadRecord> skipped;  // the rows left out, in order, when bad rows are skipped
};

// How a stand list is read: the separator its fields are asked to have (none: the one its header
// shows), and whether a row that gives no stand is left out rather than ending the reading.
struct StandListOptions {
  std::optional<char> separator;
  bool skipBadRows = false;
};

// Reads the stand list at `path` through and checks every stand. Raises InputError for the first
// fault (a bad row only when bad rows are not skipped), and std::runtime_error for a file that
// cannot be read.
CheckedStandList checkStandList(const std::string& path, const StandListOptions& options = {});

// The stands of a checked stand list, read again from its file in order, the rows it skipped
// skipped again. Raises InputError when the file no longer holds the stands it held when it was
// checked, as far as that shows.
class StandListStands {
 public:
  // Opens the file and reads its header.
  explicit StandListStands(CheckedStandList list);
  StandListStands(const StandListStands&) = delete;
  StandListStands& operator=(const StandListStands&) = delete;

  // The next stand; there are `standCount` of them.
  StandEntry next();

 private:
  std::optional<StandEntry> nextKept();

  CheckedStandList list_;
  std::ifstream file_;
  StandListReader reader_;
  std::size_t read_ = 0;     // stands read so far
  std::size_t skipped_ = 0;  // rows skipped so far
};

}  // namespace radiata
