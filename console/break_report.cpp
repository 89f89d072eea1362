/*
 * Writes the break notice from the reply's column, so that wrapping stays right, and flushes it.
 */
#include "console/break_report.h"

namespace radiata {

void printBreak(Console& console, int column) {
  console.setColumn(column);
  console.writeChars("*Break*");
  console.endLine();
  console.writeChars("Hit any key to return to system");
  console.flush();
}

}  // namespace radiata
