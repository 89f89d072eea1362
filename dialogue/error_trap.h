// The error trap: a failure during a simulation carries the statement line of the step that
// failed to the one place that reports it, and the simulation is abandoned.
#pragma once

#include "arithmetic/failure.h"
#include "console/console.h"
#include "dialogue/statement_lines.h"
#include "model/model_failure.h"

namespace radiata {

// A failure with the statement line that its report names.
struct StatementFailure {
  int errorNumber;
  int line;
};

// Runs a statement of the dialogue that can fail, at statement line `line`: a failure inside it
// leaves as a StatementFailure, at the line of the model's step where it has one, else at `line`.
template <typename Statement>
auto atLine(int line, Statement&& statement) -> decltype(statement()) {
  try {
    return statement();
  } catch (const ModelFailure& failure) {
    throw StatementFailure{failure.errorNumber(), lineOfStep(failure.step()).value_or(line)};
  } catch (const Failure& failure) {
    throw StatementFailure{failure.errorNumber(), line};
  }
}

// Prints "Value out of range (error N at line L )" from where the cursor stands, continuing a
// partly printed line.
void reportFailure(Console& console, const StatementFailure& failure);

}  // namespace radiata
