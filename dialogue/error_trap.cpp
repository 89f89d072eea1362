/*
 * Prints the failure report piece by piece; the blanks around both numbers come from printWhole,
 * not the texts.
 */
#include "dialogue/error_trap.h"

#include "console/print.h"

namespace radiata {

void reportFailure(Console& out, const StatementFailure& failure) {
  printText(out, "Value out of range (error");
  printWhole(out, failure.errorNumber);
  printText(out, "at line");
  printWhole(out, failure.line);
  printText(out, ")");
  out.endLine();
}

}  // namespace radiata
