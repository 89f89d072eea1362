// The records of a CSV text: fields separated by commas, records by line feeds or CR LF; a field
// between double quotes may hold commas, quotes (doubled) and line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace radiata {

struct CsvRecord {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// Splits `text` into records, skipping empty lines and a UTF-8 byte order mark at the start.
// Raises InputError ("stands.csv:4: ...") for a quote left open or text after a closing quote.
std::vector<CsvRecord> readCsvRecords(std::string_view text, std::string_view fileName);

}  // namespace radiata
