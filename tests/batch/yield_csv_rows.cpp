/*
 * Turns a yield table's CSV text back into typed rows and picks out those of one stand and regime.
 * readYieldCsv cuts the text into lines, csvFields splits each line after the header, and rowOf
 * converts the fields by their position. A wrong field count, an unreadable number or an unknown
 * row kind throws with the number of its line.
 */
#include "tests/batch/yield_csv_rows.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace radiata::testing {
namespace {

std::optional<Single> optionalNumber(const std::string& field, int line) {
  if (field.empty()) return std::nullopt;
  float value = 0.0f;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" gives 12 without an error;
  // only the end pointer shows that the field was not read whole.
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) {
    throw std::invalid_argument("line " + std::to_string(line) + ": \"" + field +
                                "\" is not a number");
  }
  return value;
}

Single number(const std::string& field, int line) {
  const std::optional<Single> value = optionalNumber(field, line);
  if (!value) throw std::invalid_argument("line " + std::to_string(line) + ": a number is empty");
  return *value;
}

RowKind kindOf(const std::string& field, int line) {
  if (field == "start") return RowKind::start;
  if (field == "grow") return RowKind::grow;
  if (field == "before") return RowKind::before;
  if (field == "after") return RowKind::after;
  throw std::invalid_argument("line " + std::to_string(line) + ": row \"" + field + "\"");
}

CsvYieldRow rowOf(const std::vector<std::string>& f, int line) {
  // Checked before anything is read, so that the indexes up to f[16] below are in range.
  if (f.size() != 17) {
    throw std::invalid_argument("line " + std::to_string(line) + ": " + std::to_string(f.size()) +
                                " fields");
  }
  CsvYieldRow csv{f[0], f[1], {}};
  YieldRow& row = csv.row;
  row.age = number(f[2], line);
  row.kind = kindOf(f[3], line);
  row.topHeight = number(f[4], line);
  row.stocking = number(f[5], line);
  row.basalArea = number(f[6], line);
  row.meanDbh = number(f[7], line);
  row.volume = number(f[8], line);
  // One filled field of the four is enough to make a removal, and then f[9], f[10] and f[12] must
  // all be numbers; only f[11] may stay empty. With all four empty, row.removed keeps its initial
  // value.
  if (!f[9].empty() || !f[10].empty() || !f[11].empty() || !f[12].empty()) {
    row.removed = RemovedValues{number(f[9], line), number(f[10], line),
                                optionalNumber(f[11], line), number(f[12], line)};
  }
  row.totalProduction = number(f[13], line);
  row.mai = optionalNumber(f[14], line);
  row.pai = optionalNumber(f[15], line);
  // Semicolons at both ends let a word match whole wherever it stands: "dense;old" becomes
  // ";dense;old;", which holds both ";dense;" and ";old;". Words other than the three are passed
  // over.
  const std::string words = ";" + f[16] + ";";
  row.caution = {words.find(";dense;") != std::string::npos,
                 words.find(";old;") != std::string::npos,
                 words.find(";young;") != std::string::npos};
  return csv;
}

}  // namespace

std::vector<std::string> csvFields(std::string_view line) {
  // One field is there from the start, so an empty line gives one empty field, and "a," gives "a"
  // and an empty one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<CsvYieldRow> readYieldCsv(std::string_view text) {
  std::vector<CsvYieldRow> rows;
  int line = 0;
  while (!text.empty()) {
    // Lines are cut before quotes are looked at, so a quoted field cannot run over a line end.
    const std::size_t end = text.find('\n');
    std::string_view content = text.substr(0, end);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    if (++line > 1) rows.push_back(rowOf(csvFields(content), line));
    // A last line without a line feed ends here: npos + 1 wraps to 0, which would remove nothing
    // and read the same line forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}

std::vector<YieldRow> rowsOf(const std::vector<CsvYieldRow>& rows, std::string_view standId,
                             std::string_view regime) {
  std::vector<YieldRow> found;
  for (const CsvYieldRow& row : rows) {
    if (row.standId == standId && row.regime == regime) found.push_back(row.row);
  }
  return found;
}

}  // namespace radiata::testing
