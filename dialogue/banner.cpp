/*
 * Prints the fixed opening text by walking a local table of start columns and texts, then adds one
 * empty line. The cursor is tabbed only for lines that start beyond column 1.
 */
#include "dialogue/banner.h"

#include <string>
#include <string_view>

#include "console/print.h"

namespace radiata {
namespace {

// Each banner line: the column it starts at, and its text.
struct BannerLine {
  int column;
  std::string_view text;
};

}  // namespace

void printBanner(Console& console) {
  const std::string title = "GROWTH MODEL FOR TALVERNCROFT RADIATA PINE";
  // Sized from the title, 42 characters here, so the rule still fits if the title is edited.
  const std::string underline = repeatChar(static_cast<int>(title.size()), "=");
  // The entries only view title and underline, so both strings must outlive this table.
  const BannerLine lines[] = {
      {11, title},
      {11, underline},
      {18, "C++ edition, December 2026"},
      {1, ""},
      {1, "NOTES: 1. Heavy wind damage is not included."},
      {8, "2. Values are on a net stocked area basis."},
      {8, "3. The model may not be reliable for dense stands (basal"},
      {8, "   area > 20 + top height), old stands (top height"},
      {8, "   > 35 M) or very young stands (top height < 6 m)."},
      {8, "4. When starting from age 0, a separate model is used"},
      {8, "   for estimating basal area at height 7 m. This basal"},
      {8, "   area is used as a starting point."},
      {1, "Last revision: 1/9/83"},
  };
  for (const BannerLine& line : lines) {
    if (line.column > 1) tabTo(console, line.column);
    printLine(console, line.text);
  }
  console.endLine();
}

}  // namespace radiata
