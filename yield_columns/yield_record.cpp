/*
 * Narrows a YieldRow to a fixed-size YieldRecord, turning absent values into NaN and the three
 * caution flags into bits. cautionWordsOf takes the bits back to flags and gives their words.
 */
#include "yield_columns/yield_record.h"

#include <limits>
#include <optional>

#include "yield_table/run_notes.h"

namespace radiata {
namespace {

constexpr float emptyCell = std::numeric_limits<float>::quiet_NaN();

float figureOf(Single value) { return value.value(); }
float figureOf(const std::optional<Single>& value) { return value ? value->value() : emptyCell; }

// Dense and young together give 1 + 4 = 5.
std::uint8_t codeOf(const Caution& caution) {
  return static_cast<std::uint8_t>((caution.dense ? 1 : 0) | (caution.old ? 2 : 0) |
                                   (caution.young ? 4 : 0));
}

}  // namespace

YieldRecord recordOf(std::uint32_t stand, std::uint32_t regime, const YieldRow& row) {
  YieldRecord record;
  record.stand = stand;
  record.regime = regime;
  record.age = static_cast<std::int16_t>(row.age.value());
  record.kind = static_cast<std::uint8_t>(row.kind);
  record.caution = codeOf(row.caution);
  const std::optional<RemovedValues>& removed = row.removed;
  // The order is that of the yield columns from top_height_m on, so a figure moved here lands
  // under another column's name. A row with no removal gets four NaNs.
  record.figures = {
      figureOf(row.topHeight),
      figureOf(row.stocking),
      figureOf(row.basalArea),
      figureOf(row.meanDbh),
      figureOf(row.volume),
      removed ? figureOf(removed->stocking) : emptyCell,
      removed ? figureOf(removed->basalArea) : emptyCell,
      removed ? figureOf(removed->meanDbh) : emptyCell,
      removed ? figureOf(removed->volume) : emptyCell,
      figureOf(row.totalProduction),
      figureOf(row.mai),
      figureOf(row.pai),
  };
  return record;
}

std::string cautionWordsOf(std::uint8_t code) {
  // Caution takes the flags by position, so its members must keep the order dense, old, young.
  return cautionWords(Caution{(code & 1) != 0, (code & 2) != 0, (code & 4) != 0});
}

}  // namespace radiata
