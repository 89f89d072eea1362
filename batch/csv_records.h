// The records of a CSV file, read from a stream one at a time: fields separated by commas (or
// another separator), records by line feeds or CR LF; a field between double quotes may hold
// separators, quotes (doubled) and line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yield_table/input_error.h"

namespace radiata {

// A line's number in a file, from 1: a stand list may have more lines than an int counts.
using LineNumber = std::int64_t;

struct CsvRecord {
  LineNumber line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// A record that cannot be used, raised once the record has been read: the reading can go on with
// the next record. The message names the file and line.
class BadRecord : public InputError {
 public:
  BadRecord(const std::string& message, LineNumber line) : InputError(message), line_(line) {}
  LineNumber line() const { return line_; }

 private:
  LineNumber line_;
};

// The longest line, and field, a CSV file may have: 1 MiB, far beyond any stand list's, so that a
// quote left open or a file of no line feeds is reported without reading it all into memory.
inline constexpr std::size_t maxFieldLength = std::size_t{1} << 20;

// Reads the records of `in` in order, skipping empty lines and a UTF-8 byte order mark at the
// start, holding no more of the text than the line it is on. The text must be UTF-8.
class CsvRecordReader {
 public:
  CsvRecordReader(std::istream& in, std::string_view fileName, char separator = ',');

  // The next record; none at the end of the text. Raises BadRecord ("stands.csv:4: ...") for text
  // after a closing quote; InputError for a quote left open, a line or field longer than
  // maxFieldLength, a file in UTF-16 and a line that is not UTF-8; and std::runtime_error when the
  // stream cannot be read.
  std::optional<CsvRecord> next();

  // The next record, read under whichever of `separators` gives the fields that `score` rates
  // highest (the first of equals); the records after it are read under the same separator. Fails
  // as next() does.
  std::optional<CsvRecord> nextUnderBestOf(std::span<const char> separators,
                                           const std::function<int(const CsvRecord&)>& score);

  char separator() const { return separator_; }

 private:
  bool nextLine(std::optional<LineNumber> quoteOpened = std::nullopt);
  bool nextRecordLine();
  CsvRecord record();
  bool atLineEnd() const { return at_ == line_.size(); }
  bool atSeparator() const { return !atLineEnd() && line_[at_] == separator_; }
  void skipBlanks();
  std::string field();
  std::string quotedField();
  [[noreturn]] void fail(LineNumber line, std::string_view what) const;
  [[noreturn]] void quoteLeftOpen(LineNumber opened) const;

  std::istream& in_;
  std::string fileName_;
  char separator_;
  // Reading a trial record: within the line alone, and without raising for what it meets.
  bool trial_ = false;
  std::string line_;           // the line being read, without its line end
  std::string lineEnd_;        // what ended it: "\n", "\r\n", or nothing at the end of the text
  std::size_t at_ = 0;         // where the reading stands in `line_`
  LineNumber lineNumber_ = 0;  // the number of `line_`, from 1
};

}  // namespace radiata
