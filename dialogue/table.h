// The projection table: its header and one row per stand.
#pragma once

#include <exception>

#include "console.h"
#include "stand.h"

namespace radiata {

// An empty line, the two header lines, and the stand's row.
void showTable(Console& console, const Stand& stand);

// The measures in a stand's row, worked out before the row is written: each is its value, or the
// failure that working it out raised, which the row raises where it would have worked it out.
struct RowMeasures {
  Single volume;
  std::exception_ptr volumeFailure;
  Single meanDbh;
  std::exception_ptr meanDbhFailure;
};
RowMeasures rowMeasuresOf(const Stand& stand);

// The row of a stand: age, top height, stocking, basal area, mean diameter and volume. A volume
// that failed fails before the row starts, a mean diameter that failed in its field, so that it
// leaves the fields before it on the line.
void printStandRow(Console& console, const Stand& stand, const RowMeasures& measures);
void printStandRow(Console& console, const Stand& stand);  // with rowMeasuresOf(stand)

}  // namespace radiata
