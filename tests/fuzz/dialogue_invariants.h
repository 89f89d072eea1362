// What must hold for any answers file given to the whole dialogue: the run ends, its output is
// printable text in CR LF lines laid out by the column model, prompts and "Redo from start" come as
// they must, table rows keep their template, and every "Value out of range" report names an error
// number the program can raise and a statement line it has.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace radiata::fuzz {

struct DialogueRun {
  std::string output;
  int exitStatus = -1;
  // False when the run was stopped because its output outgrew the budget.
  bool complete = true;
};

// The output budget of a fuzzed run: some 8,000 table rows, so that an answers file asking for
// tens of thousands of years still runs well within the second each input is given.
inline constexpr std::size_t fuzzOutputBudget = std::size_t{1} << 19;

// Runs the dialogue in-process on `answers` read as a file, with its output written as to a file.
// Once the output has grown past `outputBudget` bytes the run is stopped, so that an answers file
// asking for very many years does not take long.
DialogueRun runDialogueOnAnswers(std::string_view answers, std::size_t outputBudget);

// The first rule the run breaks, with the line where it does; nothing when it keeps them all.
std::optional<std::string> brokenDialogueRule(const DialogueRun& run);

}  // namespace radiata::fuzz
