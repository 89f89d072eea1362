// The step prompt "Next age, Thin, Header or Stop ...": what the reply asks the step loop to do.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "model/stand.h"

namespace radiata {

struct StepCommand {
  enum class Kind {
    runForward,   // one row per year up to `age`
    runBackward,  // one row per year back down to `age`
    header,       // the header and the current row again
    thin,
    stop,
  };
  Kind kind;
  std::int16_t age = 0;  // for the runs
};

// Asks until the reply gives a command for the stand at its age, erasing the prompt line after
// each reply. An empty reply runs one year on; T, H and S (any case, only the first letter counts)
// thin, show the header and stop; a number is an age to run to. As the program always has, the
// target age of a reply decides by its sign: H at an age of 0 thins and at a negative age stops.
StepCommand askForStepCommand(Console& console, const Stand& stand);

}  // namespace radiata
