// What must hold for any answers file given to the whole dialogue: the run ends, its output is
// printable text in CR LF lines laid out by the column model, prompts and "Redo from start" come as
// they must, table rows keep their template, and every "Value out of range" report names an error
// number the program can raise and a statement line it has; and what the output means must agree
// with the replies (meaning_rules.h); and the same answers give the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/dialogue_run.h"

namespace radiata::fuzz {

// The output budget of a run under the fuzzer: 8 KiB, the dialogue up to the table and some 110
// rows, so that an answers file asking for tens of thousands of years stops within a millisecond
// and the fuzzer keeps to well over a thousand inputs a second. No path of the program needs a
// longer run: an age past 999, or one where the next year leaves the 16-bit range, is reached by
// starting the stand there.
inline constexpr std::size_t fuzzOutputBudget = std::size_t{1} << 13;

// The output budget of a run of the committed corpus and the golden transcripts: some 8,000 table
// rows, run once each, so that a long run is checked further.
inline constexpr std::size_t corpusOutputBudget = std::size_t{1} << 19;

// The first rule that the run of the dialogue on `answers` breaks, with the place where it does;
// nothing when it keeps them all: first the shape of its output, then the rules with meaning of
// meaning_rules.h.
std::optional<std::string> brokenDialogueRule(const DialogueRun& run, std::string_view answers);

// Runs the dialogue on `answers` twice within `outputBudget` and gives the first rule broken:
// both runs give the same bytes, and the run keeps every rule of brokenDialogueRule.
std::optional<std::string> brokenRuleOfAnswers(std::string_view answers, std::size_t outputBudget);

}  // namespace radiata::fuzz
