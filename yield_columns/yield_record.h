// A row of a yield table in the compact form a table of columns is filled from: the stand and the
// regime as their places in the input, the row's kind and cautions as small codes, and the figures
// of YIELD.csv from top_height_m to pai_m3_ha_yr, in its order, an empty cell as NaN.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "yield_table/yield_row.h"

namespace radiata {

// The figures' columns: YIELD.csv's columns from top_height_m to pai_m3_ha_yr, in order.
inline constexpr std::size_t yieldFigureCount = 12;
// Where the first of them lies among yieldColumns().
inline constexpr std::size_t firstYieldFigureColumn = 4;

// The cautions a row can have, each a code of its own: dense 1, old 2 and young 4, added up.
inline constexpr std::size_t cautionCodeCount = 8;

struct YieldRecord {
  std::uint32_t stand = 0;   // the stand's place among the stands
  std::uint32_t regime = 0;  // the regime's place among the regimes
  std::int16_t age = 0;      // years, a whole number from firstRunAge to lastRunAge
  std::uint8_t kind = 0;     // RowKind
  std::uint8_t caution = 0;  // the caution code
  std::array<float, yieldFigureCount> figures{};
};

YieldRecord recordOf(std::uint32_t stand, std::uint32_t regime, const YieldRow& row);

// The `caution` column's text of a code: "", "dense", "old", "dense;old", and so on.
std::string cautionWordsOf(std::uint8_t code);

}  // namespace radiata
