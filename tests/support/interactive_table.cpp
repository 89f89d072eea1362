#include "tests/support/interactive_table.h"

#include <cctype>

#include "formats/free_format.h"
#include "formats/row_template.h"

namespace radiata::testing {
namespace {

constexpr std::string_view rowLayout =
    " ###      ###.#      #####      ###.#      ###.#      #####";

const RowTemplate& rowTemplate() {
  static const RowTemplate layout(rowLayout);
  return layout;
}

std::vector<std::string_view> linesOf(std::string_view output) {
  std::vector<std::string_view> lines;
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the last line
    // would repeat for ever.
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return lines;
}

// A line as the row template lays a row out: blanks where the template has literal text, and in
// each field blanks, a sign and digits, with the point where the field has it.
bool isTableRow(std::string_view line) {
  // Equal lengths also make it valid to index the layout with the line's positions below.
  if (line.size() != rowLayout.size()) return false;
  bool digitInField = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char layout = rowLayout[i], c = line[i];
    if (layout == ' ') {
      if (c != ' ') return false;
      // The blank after a field closes it, and a field without a digit rejects the line. The first
      // field fills positions 1 to 3, so it is judged at position 4.
      if (i > 0 && rowLayout[i - 1] == '#' && !digitInField) return false;
      digitInField = false;
    } else if (layout == '.') {
      if (c != '.') return false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digitInField = true;
    } else if (c != ' ' && c != '-') {
      return false;
    }
  }
  // The layout ends in a field, with no blank after it to trigger the check above, so the last
  // field is judged here.
  return digitInField;
}

// The free-format number after `label` in `line`: from the sign position up to the two blanks
// that separate it from its unit (a number is followed by one blank, its unit starts with one).
std::string numberAfter(std::string_view line, std::string_view label) {
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos) return "";
  const std::size_t start = at + label.size();
  // Searching from start + 1 keeps a blank sign position from counting as part of the separator: "
  // 276  x" after the label gives " 276".
  const std::size_t end = line.find("  ", start + 1);
  return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

std::string tableRowText(const YieldRow& row) {
  // The loop pairs values with fields by position alone, so this order must follow the layout's
  // six fields.
  const Single values[] = {row.age,       row.topHeight, row.stocking,
                           row.basalArea, row.meanDbh,   row.volume};
  std::string text;
  std::size_t i = 0;
  for (const RowTemplate::Field& field : rowTemplate().fields()) {
    text += field.literalBefore;
    FieldText value;
    formatInto(field.shape, values[i++], value);
    text += value.view();
  }
  return text += rowTemplate().literalAfterLast();
}

std::vector<std::string> tableRowsIn(std::string_view output) {
  std::vector<std::string> rows;
  for (const std::string_view line : linesOf(output)) {
    if (isTableRow(line)) rows.emplace_back(line);
  }
  return rows;
}

std::ostream& operator<<(std::ostream& out, const RemovalTexts& texts) {
  return out << "{stocking \"" << texts.stocking << "\", basal area \"" << texts.basalArea
             << "\", mean dbh \"" << texts.meanDbh << "\", volume \"" << texts.volume << "\"}";
}

namespace {

// A removed figure rounded, halves up, to the report's whole numbers or tenths.
Single toWhole(Single value) { return store(floor(value + 0.5f)); }
Single toTenth(Single value) { return store(floor(value * 10 + 0.5f) / 10); }

}  // namespace

RemovalTexts removalTextsOf(const RemovedValues& removed) {
  return {formatFree(toWhole(removed.stocking)), formatFree(toTenth(removed.basalArea)),
          removed.meanDbh ? formatFree(toTenth(*removed.meanDbh)) : "",
          formatFree(toWhole(removed.volume))};
}

std::vector<RemovalTexts> removalReportsIn(std::string_view output) {
  std::vector<RemovalTexts> reports;
  const std::vector<std::string_view> lines = linesOf(output);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("Stocking:")) continue;
    RemovalTexts report{numberAfter(lines[i], "Stocking:"), numberAfter(lines[i], "Basal area:"),
                        "", ""};
    // Without this second line the report keeps its empty diameter and volume.
    if (i + 1 < lines.size() && lines[i + 1].starts_with("Mean dbh:")) {
      report.meanDbh = numberAfter(lines[i + 1], "Mean dbh:");
      report.volume = numberAfter(lines[i + 1], "Volume:");
    }
    reports.push_back(report);
  }
  return reports;
}

}  // namespace radiata::testing
