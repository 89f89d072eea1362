/*
 * Builds one text from two column tables, each a title and a line per column, with names and units
 * padded to the widest of their own table.
 */
#include "batch/column_list.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "yield_csv/yield_csv.h"

namespace radiata {

namespace {

// Characters as a terminal shows them: UTF-8 continuation bytes take no place ("m²/ha" is 5).
std::size_t shownWidth(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void appendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  // The min keeps the unsigned difference from wrapping: a text wider than the width gets no
  // padding.
  out.append(width - std::min(width, shownWidth(text)), ' ');
}

void appendColumns(std::string& out, std::string_view title, std::span<const ColumnInfo> columns) {
  // The widths need a pass of their own, since the first line written already depends on the
  // widest entry.
  std::size_t nameWidth = 0;
  std::size_t unitWidth = 1;  // "-" stands for no unit
  for (const ColumnInfo& column : columns) {
    nameWidth = std::max(nameWidth, shownWidth(column.name));
    unitWidth = std::max(unitWidth, shownWidth(column.unit));
  }
  out += title;
  out += '\n';
  for (const ColumnInfo& column : columns) {
    out += "  ";
    // Two blanks follow the widest name; with a widest of 5, a name of 3 gets 4.
    appendPadded(out, column.name, nameWidth + 2);
    appendPadded(out, column.unit.empty() ? "-" : column.unit, unitWidth + 2);
    out += column.meaning;
    out += '\n';
  }
}

}  // namespace

std::string columnList() {
  std::string out;
  appendColumns(out, "Yield table (-o), one row per stand, regime and age:", yieldColumns());
  out += '\n';
  appendColumns(out, "Summary (--summary), one row per stand and regime:", summaryColumns());
  return out;
}

}  // namespace radiata
