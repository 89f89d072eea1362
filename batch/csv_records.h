// The records of a CSV file, read from a stream one at a time: fields separated by commas, records
// by line feeds or CR LF; a field between double quotes may hold commas, quotes (doubled) and line
// ends.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radiata {

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// Reads the records of `in` in order, skipping empty lines and a UTF-8 byte order mark at the
// start, holding no more of the text than the line it is on.
class CsvRecordReader {
 public:
  CsvRecordReader(std::istream& in, std::string_view fileName);

  // The next record; none at the end of the text. Raises InputError ("stands.csv:4: ...") for a
  // quote left open or text after a closing quote, and std::runtime_error when the stream cannot
  // be read.
  std::optional<CsvRecord> next();

 private:
  bool nextLine();
  bool atLineEnd() const { return at_ == line_.size(); }
  void skipBlanks();
  std::string field();
  std::string quotedField();
  [[noreturn]] void fail(int line, std::string_view what) const;

  std::istream& in_;
  std::string fileName_;
  std::string line_;     // the line being read, without its line end
  std::string lineEnd_;  // what ended it: "\n", "\r\n", or nothing at the end of the text
  std::size_t at_ = 0;   // where the reading stands in `line_`
  int lineNumber_ = 0;   // the number of `line_`, from 1
};

}  // namespace radiata
