// The projection table: its header and one row per stand.
#pragma once

#include "console/console.h"
#include "model/stand.h"

namespace radiata {

// An empty line, the two header lines, and the stand's row.
void showTable(Console& console, const Stand& stand);

// The row of a stand: age, top height, stocking, basal area, mean diameter and volume. The volume
// is worked out before the row starts, the mean diameter in its field, so that a failing one
// leaves the fields before it on the line.
void printStandRow(Console& console, const Stand& stand);

}  // namespace radiata
