#include "error_trap.h"

#include "print.h"

namespace radiata {

void reportFailure(ProgramContext& ctx, const Failure& failure) {
  Console& out = ctx.console;
  printText(out, "Value out of range (error");
  printWhole(out, failure.errorNumber());
  printText(out, "at line");
  printWhole(out, ctx.line);
  printText(out, ")");
  out.endLine();
}

}  // namespace radiata
