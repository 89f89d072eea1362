// The table row as the program writes it: one blank, then six fields (age, top height, stocking,
// basal area, mean diameter, volume) with six blanks between them, each in its template
// "###", "###.#" or "#####", or marked "%" when its value is too wide for it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace radiata::fuzz {

inline constexpr std::size_t rowFieldCount = 6;

// The fields a line begins with, each followed by the gap to the next one, and where they end. A
// complete row has all six and ends at the end of the line.
struct RowStart {
  int fields = 0;
  std::array<std::string_view, rowFieldCount> text{};  // each field as written
  std::size_t end = 0;
};

RowStart readRowStart(std::string_view line);

bool isCompleteRow(std::string_view line);

// The fields of a row that stand before a failure in it: only the mean diameter, the fifth value,
// is computed while the row is being written, so four fields and the gap after the fourth.
bool isRowCutByFailure(std::string_view line);

// How many digits stand after the point in each field of the row.
inline constexpr std::array<int, rowFieldCount> rowFractionDigits = {0, 1, 0, 1, 1, 0};

}  // namespace radiata::fuzz
