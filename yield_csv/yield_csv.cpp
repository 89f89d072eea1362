/*
 * Builds CSV lines by appending to a caller's string, so that many rows can share one buffer. Two
 * column lists supply the header lines, while appendYieldLine and appendSummaryRow write their
 * fields in the same order by hand; nothing but that order ties a value to its name. A yield line
 * starts from a key that yieldKey has already quoted, and its figures are put together in a
 * FigureLine on the stack. Summary lines go straight into the string, field by field.
 */
#include "yield_csv/yield_csv.h"

#include <array>
#include <cstring>

#include "yield_csv/shortest_text.h"
#include "yield_table/run_notes.h"

namespace radiata {
namespace {

// appendYieldLine writes its fields in this order, and the compact records count on the 12 figures
// from top_height_m (index 4) to pai_m3_ha_yr (index 15) lying together. A column added or moved
// has to change in all these places.
constexpr std::array<ColumnInfo, 17> yieldColumnList{{
    {"stand_id", "", "the stand, as the stand list names it"},
    {"regime", "", "the regime, as the regime file names it"},
    {"age_yr", "years", "the age of the stand"},
    {"row", "",
     "start (the first age), grow (each age after it), before and after (a thinning age: the stand "
     "as grown, and the residual stand)"},
    {"top_height_m", "m", "top height"},
    {"stocking_sph", "stems/ha", "stocking"},
    {"ba_m2_ha", "m2/ha", "basal area"},
    {"mean_dbh_cm", "cm", "mean diameter at breast height of the tree of mean basal area"},
    {"volume_m3_ha", "m3/ha", "standing volume"},
    {"removed_stocking_sph", "stems/ha", "stems removed by the thinning (after rows)"},
    {"removed_ba_m2_ha", "m2/ha", "basal area removed by the thinning (after rows)"},
    {"removed_mean_dbh_cm", "cm",
     "mean diameter of the removed trees (after rows); empty when no tree is removed"},
    {"removed_volume_m3_ha", "m3/ha", "volume removed by the thinning (after rows)"},
    {"total_production_m3_ha", "m3/ha", "standing volume plus all volume removed so far"},
    {"mai_m3_ha_yr", "m3/ha/yr", "mean annual increment: total production over age"},
    {"pai_m3_ha_yr", "m3/ha/yr",
     "periodic annual increment: the change of total production since the previous age, per "
     "year; empty at the first age"},
    {"caution", "",
     "empty, or why the row lies outside the range the model is reliable in, joined by ;: dense "
     "(basal area above 20 m2/ha plus the top height), old (top height above 35 m), young (top "
     "height below 6 m)"},
}};

// The order is that of the fields in appendSummaryRow, 16 on each side.
constexpr std::array<ColumnInfo, 16> summaryColumnList{{
    {"stand_id", "", "the stand, as the stand list names it"},
    {"regime", "", "the regime, as the regime file names it"},
    {"status", "", "ok, or what stopped the run and at which age (error N at age A for the model)"},
    {"end_age_yr", "years", "the age of the last row"},
    {"volume_m3_ha", "m3/ha", "standing volume at the last row"},
    {"total_production_m3_ha", "m3/ha", "total production at the last row"},
    {"removed_volume_m3_ha", "m3/ha", "volume removed by all thinnings"},
    {"max_mai_m3_ha_yr", "m3/ha/yr", "the culmination of mean annual increment"},
    {"max_mai_age_yr", "years",
     "the age of the greatest mean annual increment: the biological rotation age when "
     "mai_culminated is true, else only the age where the run ended or stopped growing it"},
    {"mai_culminated", "",
     "true when mean annual increment reached its maximum and fell after it before the last row, "
     "else false"},
    {"start_age_yr", "years", "the age of the first row"},
    {"start_top_height_m", "m", "the top height of the first row"},
    {"site_index_m", "m", "the site index, as given or estimated"},
    {"estimated", "",
     "which of site_index_m, age_yr and top_height_m the model estimated, joined by ;, empty for "
     "none"},
    {"thinnings_done", "", "how many thinnings were done"},
    {"notes", "",
     "what the run met, in words joined by ;: a thinning passed (its time before the start), "
     "overdue (done at the start), skipped (nothing to remove) or not reached, and the first age "
     "outside the model's reliable range"},
}};

template <std::size_t N>
std::string headerOf(const std::array<ColumnInfo, N>& columns) {
  std::string line;
  for (const ColumnInfo& column : columns) {
    if (!line.empty()) line += ',';
    line += column.name;
  }
  return line + '\n';
}

// The shortest text of the value, written at the end of `out`.
void appendShortest(std::string& out, Single value) {
  char text[shortestTextRoom];
  // The returned pointer ends the range, as no NUL follows the digits.
  out.append(text, writeShortest(text, value.value()));
}

void appendOptional(std::string& out, const std::optional<Single>& value) {
  // The comma is written even for an absent value, so that the fields after it keep their columns.
  out += ',';
  if (value) appendShortest(out, *value);
}

void appendField(std::string& out, std::string_view text) {
  // The same characters as in csvField: one missing here would let a field through unquoted. A
  // field with none of them is added without a temporary string.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
  } else {
    out += csvField(text);
  }
}

// One line of figures, each after a comma, built in place.
class FigureLine {
 public:
  // Leaves size_ just past the number. Nothing here checks for the end of chars_, so the calls
  // made for one line must fit its room.
  void number(Single value) {
    chars_[size_++] = ',';
    size_ = static_cast<std::size_t>(writeShortest(chars_ + size_, value.value()) - chars_);
  }
  void optional(const std::optional<Single>& value) {
    if (value) {
      number(*value);
    } else {
      text("");
    }
  }
  void text(std::string_view t) {
    chars_[size_++] = ',';
    // Copied as it is, without CSV quoting, so only for words that need none.
    for (const char c : t) chars_[size_++] = c;
  }
  void end() { chars_[size_++] = '\n'; }
  // Starts the line with the key when it leaves room for the figures; false when it does not.
  bool start(std::string_view key) {
    // A key of 64 characters still fits; at 65 nothing is copied and the line begins with its
    // first comma.
    if (key.size() > keyRoom) return false;
    std::memcpy(chars_, key.data(), key.size());
    size_ = key.size();
    return true;
  }
  std::string_view view() const { return {chars_, size_}; }

 private:
  static constexpr std::size_t keyRoom = 64;
  // Beyond the key, the longest line takes 13 numbers of 16 characters with their commas (208),
  // ",before" (7), ",dense;old;young" (16) and the line feed (1): 232 of the 256.
  char chars_[keyRoom + 256];
  std::size_t size_ = 0;
};

}  // namespace

std::string_view rowKindName(RowKind kind) {
  // Without a default case, a compiler can warn when a kind added to RowKind has no name here.
  switch (kind) {
    case RowKind::start:
      return "start";
    case RowKind::grow:
      return "grow";
    case RowKind::before:
      return "before";
    case RowKind::after:
      return "after";
  }
  return "";
}

std::span<const ColumnInfo> yieldColumns() { return yieldColumnList; }
std::span<const ColumnInfo> summaryColumns() { return summaryColumnList; }

std::string yieldHeader() { return headerOf(yieldColumnList); }
std::string summaryHeader() { return headerOf(summaryColumnList); }

void appendYieldRow(std::string& out, std::string_view standId, std::string_view regime,
                    const YieldRow& row) {
  appendYieldLine(out, yieldKey(standId, regime), row);
}

std::string yieldKey(std::string_view standId, std::string_view regime) {
  std::string key;
  // Quoted here once, so that each line can copy the key unchanged: the stand A,1 under the regime
  // base gives "A,1",base.
  appendField(key, standId);
  key += ',';
  appendField(key, regime);
  return key;
}

void appendYieldLine(std::string& out, std::string_view key, const YieldRow& row) {
  // The line is put together in a room of its own and added to `out` at once: the key when it is
  // short, then at most 13 numbers of 15 characters, their commas and the kind of row.
  FigureLine line;
  // A key too long goes to `out` first and the figures follow it from the buffer, so the line
  // comes out the same either way.
  if (!line.start(key)) out += key;
  line.number(row.age);
  line.text(rowKindName(row.kind));
  line.number(row.topHeight);
  line.number(row.stocking);
  line.number(row.basalArea);
  line.number(row.meanDbh);
  line.number(row.volume);
  if (row.removed) {
    line.number(row.removed->stocking);
    line.number(row.removed->basalArea);
    line.optional(row.removed->meanDbh);
    line.number(row.removed->volume);
  } else {
    // Four empty fields for the four removal columns, which keep total production in its own
    // column.
    line.text("");
    line.text("");
    line.text("");
    line.text("");
  }
  line.number(row.totalProduction);
  line.optional(row.mai);
  line.optional(row.pai);
  line.text(cautionWords(row.caution));
  line.end();
  out.append(line.view());
}

void appendSummaryRow(std::string& out, std::string_view standId, std::string_view regime,
                      const Summary& summary) {
  appendField(out, standId);
  out += ',';
  appendField(out, regime);
  out += ',';
  appendField(out, summary.status);
  // In the order of the columns end_age_yr to removed_volume_m3_ha; a figure that atLastRow has no
  // value for becomes an empty field.
  for (Single Summary::*figure :
       {&Summary::endAge, &Summary::volume, &Summary::totalProduction, &Summary::removedVolume}) {
    appendOptional(out, atLastRow(summary, figure));
  }
  appendOptional(out, summary.maxMai);
  appendOptional(out, summary.maxMaiAge);
  out += summary.maiCulminated ? ",true" : ",false";
  appendOptional(out, summary.startAge);
  appendOptional(out, summary.startTopHeight);
  appendOptional(out, summary.siteIndex);
  out += ',';
  appendField(out, summary.estimated);
  out += ',' + std::to_string(summary.thinningsDone);
  out += ',';
  // Quoted as one field after the joining, so a comma within a note stays inside the field.
  appendField(out, joinedNotes(summary));
  out += '\n';
}

std::string joinedNotes(const Summary& summary) {
  std::string notes;
  for (const std::string& note : summary.notes) notes += (notes.empty() ? "" : ";") + note;
  return notes;
}

std::string shortestText(Single value) {
  std::string text;
  appendShortest(text, value);
  return text;
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote is written twice: 5" pole becomes "5"" pole".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace radiata
