// The rows of a yield table's CSV text read back: each line's stand, regime and yield row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "yield_table/yield_row.h"

namespace radiata::testing {

struct CsvYieldRow {
  std::string standId;
  std::string regime;
  YieldRow row;
};

// The fields of one CSV line (without its line end), quoted fields unquoted.
std::vector<std::string> csvFields(std::string_view line);

// The rows after the header line. Throws std::invalid_argument naming the line that is not a
// yield row of the sixteen columns.
std::vector<CsvYieldRow> readYieldCsv(std::string_view text);

// The rows of one stand under one regime.
std::vector<YieldRow> rowsOf(const std::vector<CsvYieldRow>& rows, std::string_view standId,
                             std::string_view regime);

}  // namespace radiata::testing
