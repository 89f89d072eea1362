// The projection table: its header and one row per stand.
#pragma once

#include "context.h"

namespace radiata {

// An empty line, the two header lines, and the row of the current stand with its volume
// recomputed.
void showTable(ProgramContext& ctx);

// Recomputes and keeps the stand's volume, then prints its row. `rowLine` is the statement line
// of the row itself; the volume is computed on its own line.
void printStandRow(ProgramContext& ctx, int rowLine);

// Recomputes and keeps the stand's volume.
void updateVolume(ProgramContext& ctx);

}  // namespace radiata
