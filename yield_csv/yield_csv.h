// The yield table and the summary as CSV: a header of column names with their units, then one
// line per row, every number the shortest text that reads back as the same single-precision value.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "yield_table/yield_row.h"

namespace radiata {

struct ColumnInfo {
  std::string_view name;
  std::string_view unit;
  std::string_view meaning;
};

std::span<const ColumnInfo> yieldColumns();
std::span<const ColumnInfo> summaryColumns();

// The text of the `row` column: "start", "grow", "before" or "after".
std::string_view rowKindName(RowKind kind);

// The header lines, ending with a line feed.
std::string yieldHeader();
std::string summaryHeader();

// Appends one line of the table for the stand and regime named.
void appendYieldRow(std::string& out, std::string_view standId, std::string_view regime,
                    const YieldRow& row);

// The same line from its first two fields made once, for the many rows of one stand and regime:
// the key, yieldKey(standId, regime), then for each row appendYieldLine with that key.
std::string yieldKey(std::string_view standId, std::string_view regime);
void appendYieldLine(std::string& out, std::string_view key, const YieldRow& row);
void appendSummaryRow(std::string& out, std::string_view standId, std::string_view regime,
                      const Summary& summary);

// The summary's notes as its `notes` column gives them: joined by ";".
std::string joinedNotes(const Summary& summary);

// The shortest text that reads back as the same single-precision value: "17.51862", "800", "1e+10".
std::string shortestText(Single value);

// A CSV field: as it is, or between double quotes (with quotes doubled) when it holds a comma, a
// quote or a line end.
std::string csvField(std::string_view text);

}  // namespace radiata
