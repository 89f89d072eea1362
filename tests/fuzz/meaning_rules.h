// The rules with meaning that a run of the whole dialogue keeps, each checked on the run read back
// as prompts, replies and what was printed in answer. Each gives the first place where its rule
// is broken, described, or nothing.
#pragma once

#include <optional>
#include <string>

#include "tests/fuzz/dialogue_story.h"
#include "tests/support/dialogue_run.h"

namespace radiata::fuzz {

// The step prompt does what its reply asks: a run prints one row a year, its ages stepping by one
// from the stand's age to the target; a header request shows the row before it again; a reply
// that gives no age asks again; stop goes to the question about another simulation.
std::optional<std::string> brokenStepRule(const Story& story);

// Every row's mean diameter is the one of its basal area and stocking, and its volume the one of
// its basal area, stocking and top height, to the precision they are printed with.
std::optional<std::string> brokenRowRule(const Story& story);

// A thinning keeps at least one residual value given, reports what it removed as the stand
// before it less the residual stand, and leaves the age and the top height as they were.
std::optional<std::string> brokenThinningRule(const Story& story);

// A failure names a statement line of the step that was running where it is printed, and an
// error number that step can raise.
std::optional<std::string> brokenFailureRule(const Story& story);

// Every prompt reads one reply; a run that ends at the end of the answers has read all of them.
std::optional<std::string> brokenReplyCountRule(const Story& story, const DialogueRun& run);

}  // namespace radiata::fuzz
