#include "batch/stand_grid.h"

#include <optional>
#include <string>

#include "text_encoding/quoted_text.h"
#include "yield_csv/yield_csv.h"
#include "yield_fields/decimal_number.h"
#include "yield_table/regime.h"

namespace radiata {

namespace {

// Limits the grid to what a book of yield tables could hold, so that a step too small for its
// range is reported rather than run for hours.
constexpr std::size_t mostSiteIndexes = 10000;

[[noreturn]] void fail(std::string_view option, std::string_view text, std::string_view what) {
  throw InputError(std::string(option) + ": " + quotedText(text) + ": " + std::string(what));
}

// The fields of `text` separated by `separator`.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t end = text.find(separator);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

// The number of one field of an option's value, which must be above zero.
template <typename Number, typename Read>
Number positive(std::string_view option, std::string_view whole, std::string_view field,
                Read read) {
  const std::string shown = quotedText(trimBlanks(field));
  const std::optional<Number> value = read(field);
  if (!value && isBeyondSingle(field)) {
    fail(option, whole, shown + " is outside the range of single precision");
  }
  if (!value) fail(option, whole, shown + " is not a number");
  if (!(value->value() > 0)) fail(option, whole, shown + " is not above zero");
  return *value;
}

Single positiveSingle(std::string_view option, std::string_view whole, std::string_view field) {
  return positive<Single>(option, whole, field, readSingle);
}

// The same number in the working format; it must also lie within single precision.
Work positiveWork(std::string_view option, std::string_view whole, std::string_view field) {
  positiveSingle(option, whole, field);
  return positive<Work>(option, whole, field, readWork);
}

std::vector<Single> siteIndexRange(std::string_view text) {
  constexpr std::string_view option = "--site-index";
  const std::vector<std::string_view> fields = split(text, ':');
  if (fields.size() != 3) fail(option, text, "give FROM:TO:STEP");
  // FROM and STEP enter each value's expression as the decimals given, so that 20:30:0.1 gives
  // the site indexes 20.1, 20.2 and so on as nearly as single precision holds them.
  const Work from = positiveWork(option, text, fields[0]);
  const Single to = positiveSingle(option, text, fields[1]);
  const Work step = positiveWork(option, text, fields[2]);
  if (store(from).value() > to.value()) fail(option, text, "TO is below FROM");
  std::vector<Single> values;
  // Each value is FROM + i × STEP, rounded once, so that no error adds up along the range.
  for (int i = 0;; ++i) {
    const Single value = store(from + Work(i) * step);
    if (value.value() > to.value()) break;
    // A step finer than single precision holds at the range's site indexes would give a site
    // index, and so a stand id, twice.
    if (!values.empty() && value.value() == values.back().value()) {
      fail(option, text,
           quotedText(trimBlanks(fields[2])) + " gives site index " + shortestText(value) +
               " twice: single precision holds no finer step there");
    }
    if (values.size() == mostSiteIndexes)
      fail(option, text, "more than " + std::to_string(mostSiteIndexes) + " site indexes");
    values.push_back(value);
  }
  return values;
}

std::vector<Single> stockingList(std::string_view text) {
  std::vector<Single> values;
  for (std::string_view field : split(text, ',')) {
    const Single value = positiveSingle("--stocking", text, field);
    for (const Single given : values) {
      // Two stands of one site index and stocking would be one stand id given twice.
      if (given.value() == value.value()) {
        fail("--stocking", text,
             quotedText(trimBlanks(field)) + " gives stocking " + shortestText(value) + " twice");
      }
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace

StandGrid standGrid(std::string_view siteIndexes, std::string_view stockings) {
  return {siteIndexRange(siteIndexes), stockingList(stockings)};
}

std::size_t standCount(const StandGrid& grid) {
  return grid.siteIndexes.size() * grid.stockings.size();
}

StandEntry gridStand(const StandGrid& grid, std::size_t index) {
  StandEntry stand;
  stand.siteIndex = grid.siteIndexes[index / grid.stockings.size()];
  stand.stocking = grid.stockings[index % grid.stockings.size()];
  stand.id = "si" + shortestText(stand.siteIndex) + "_n" + shortestText(stand.stocking);
  return stand;
}

}  // namespace radiata
