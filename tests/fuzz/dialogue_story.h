// A run of the whole dialogue read back as the user lived it: each prompt, the reply the answers
// file gave it, and what the program printed in answer until the next prompt. The rules with
// meaning (the rows of a run, a header shown again, a thinning's removal, the line of a failure,
// every reply read) are checked on this reading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/printed_number.h"
#include "tests/fuzz/table_row.h"
#include "tests/support/dialogue_run.h"

namespace radiata::fuzz {

enum class Prompt {
  stand,              // "Site index, age, top height"
  stockingAtAge,      // a stand from age 0: "Stocking at this age"
  startingStocking,   // "Starting stocking (sph)"
  startingBasalArea,  // "Starting basal area (sq m / ha)"
  step,               // "Next age, Thin, Header or Stop ..."
  residualStocking,   // "Residual stocking (sph)"
  residualBasalArea,  // "Residual basal area (sq m / ha)"
  another,            // "Do you want to try another simulation"
};

// The table's header, shown after an empty line.
inline constexpr std::string_view headerTitles =
    " AGE     TOP HEIGHT  STOCKING  BASAL AREA  MEAN DBH    VOLUME";
inline constexpr std::string_view headerUnits =
    "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)";

// A "Value out of range" report: its numbers, and the text before it on its first line.
struct Report {
  int error = 0;
  int statement = 0;
  std::string_view before;
};

// A table row as printed, with the values that its fields stand for (none for a field that is
// not a number).
struct Row {
  std::string_view text;
  RowStart fields;
  std::array<std::optional<ValueRange>, rowFieldCount> values;
};
std::optional<Row> readRow(std::string_view line);  // a complete row, or nothing

// What the reply to the step prompt asks for, worked out from the reply and the stand's age.
struct StepRequest {
  enum class Kind { again, failure, stop, thin, header, forward, backward } kind;
  long target = 0;  // the age of a run
  int error = 0;    // the failure's error number
};

struct Exchange {
  Prompt prompt = Prompt::stand;
  std::size_t promptLine = 0;        // its line in the output, from 0
  std::optional<std::string> reply;  // nothing when the answers ran out
  bool refused = false;              // answered with "Redo from start"
  // The lines printed after the prompt up to the next one: a report's first line ends them.
  std::vector<std::string_view> response;
  std::vector<std::optional<Row>> rows;  // each response line read as a complete row
  std::optional<Report> report;          // the report on the last response line
  std::optional<Row> rowBefore;          // the last row printed in the simulation before the prompt
  std::optional<StepRequest> step;       // for an accepted reply to the step prompt
  bool open = false;                     // cut short by the end of the output budget
};

struct Story {
  std::vector<Exchange> exchanges;
  std::vector<std::string> replies;  // the answers, one a line, as the program reads them
  std::size_t prompts = 0;
};

// Reads a run of the dialogue on `answers`; the run has kept the rules of its shape.
Story readStory(const DialogueRun& run, std::string_view answers);

// The one, or three, numbers of an accepted numeric reply, as stored.
std::vector<double> numbersOf(std::string_view reply);

}  // namespace radiata::fuzz
