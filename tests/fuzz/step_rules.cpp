// The step prompt does what its reply asks.
#include <cmath>

#include "tests/fuzz/meaning_rules.h"

namespace radiata::fuzz {
namespace {

using Kind = StepRequest::Kind;

std::string at(const Exchange& x) {
  return "the reply [" + x.reply.value_or("") + "] to the step prompt on output line " +
         std::to_string(x.promptLine + 1);
}

// A printed age stands for a range of values, so the test is whether that range admits the
// expected age; a field that gives no range counts as wrong.
bool hasAge(const std::string_view field, double age) {
  const std::optional<ValueRange> value = fieldRange(field);
  return value && value->meets(exactly(age));
}

// The empty line, the header and the row of the stand as it was before the prompt, or the
// failure in that row.
std::optional<std::string> brokenHeaderRequest(const Exchange& x) {
  const auto& r = x.response;
  // rowBefore must be set for a header request. A full response is these four lines, in this
  // order.
  const std::string_view shown[] = {"", headerTitles, headerUnits, x.rowBefore->text};
  for (std::size_t j = 0; j < r.size(); ++j) {
    const bool reported = x.report && j + 1 == r.size();
    if (reported && j == 3) {
      // A failure is accepted in the fourth line only, and what was printed before it must begin
      // the old row; otherwise the line goes on to the plain comparison below.
      const std::string_view before = x.report->before;
      if (before.empty() || x.rowBefore->text.substr(0, before.size()) == before) break;
    }
    if (j >= 4) return at(x) + " shows more than the header and the row";
    if (r[j] != shown[j]) {
      return at(x) + " does not show the header and the row before it again: [" +
             std::string(r[j]) + "]";
    }
  }
  if (!x.open && !x.report && r.size() != 4) return at(x) + " does not show the header and row";
  return std::nullopt;
}

// One row a year from the stand's age to the target, the age stepping by one; a failure stops
// the run, before a row or in it.
std::optional<std::string> brokenRun(const Exchange& x) {
  const int step = x.step->kind == Kind::forward ? 1 : -1;
  const long target = x.step->target;
  const std::optional<ValueRange> start = x.rowBefore->values[0];
  // The run is counted in whole years, so the middle of the printed age's range is rounded: 19.5
  // to 20.5 gives 20.
  long age = std::lround((start->low + start->high) / 2);
  for (std::size_t j = 0; j < x.response.size(); ++j) {
    const std::string_view line = x.response[j];
    if (x.report && j + 1 == x.response.size()) {
      const std::string_view before = x.report->before;
      if (before.empty()) break;
      const RowStart cut = readRowStart(before);
      if (cut.fields != 4 || cut.end != before.size()) {
        return at(x) + ": a failure neither before a row nor in it";
      }
      // The row cut off is the next one due, so it must show age + step, and none is due once the
      // target is reached.
      if (!hasAge(cut.text[0], static_cast<double>(age + step)) || age == target) {
        return at(x) + ": a failing row of the run has the wrong age: [" + std::string(line) + "]";
      }
      break;
    }
    const std::optional<Row>& row = x.rows[j];
    if (!row) return at(x) + ": the run prints a line that is no row: [" + std::string(line) + "]";
    // Tested before stepping: from 20 to a target of 22, the rows 21 and 22 pass, and a third
    // finds age already at 22 and is refused.
    if (age == target)
      return at(x) + ": the run goes past its target age " + std::to_string(target);
    age += step;
    if (!hasAge(row->fields.text[0], static_cast<double>(age))) {
      return at(x) + ": the ages of the run do not step by one from the stand's age; expected " +
             std::to_string(age) + ": [" + std::string(line) + "]";
    }
  }
  // An open response, or one ended by a failure, may stop short; any other must have reached the
  // target.
  if (!x.open && !x.report && age != target) {
    return at(x) + ": the run stops at age " + std::to_string(age) + " before its target " +
           std::to_string(target);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenStepRule(const Story& story) {
  const auto& exchanges = story.exchanges;
  for (std::size_t i = 0; i < exchanges.size(); ++i) {
    const Exchange& x = exchanges[i];
    if (!x.step) continue;
    // Null for the last exchange. The checks of the following prompt are then skipped, and the
    // test after the switch reports the missing prompt unless the output was still open.
    const Exchange* next = i + 1 < exchanges.size() ? &exchanges[i + 1] : nullptr;
    const auto& r = x.response;
    switch (x.step->kind) {
      case Kind::again:
        if (x.open) break;  // the output may stop inside the refusal of a reply
        if (!r.empty() || (next && next->prompt != Prompt::step)) {
          return at(x) + " gives no age, but the prompt is not simply shown again";
        }
        break;
      case Kind::stop:
        if (!r.empty() || (next && next->prompt != Prompt::another)) {
          return at(x) + " stops, but the question about another simulation does not follow";
        }
        break;
      case Kind::failure:
        if (r.size() != 1 || !x.report || !x.report->before.empty()) {
          return at(x) + " cannot be read, but no failure is reported at once";
        }
        break;
      case Kind::thin:
        // Only the first line is checked here. An empty response passes, and a failure may stand
        // in place of the dialogue if it is the sole line.
        if (!r.empty() && !(r[0] == "Press <ENTER> if unknown:" || (x.report && r.size() == 1))) {
          return at(x) + " thins, but the thinning dialogue does not follow";
        }
        break;
      case Kind::header:
        if (auto broken = brokenHeaderRequest(x)) return broken;
        break;
      case Kind::forward:
      case Kind::backward:
        if (auto broken = brokenRun(x)) return broken;
        break;
    }
    if (!next && !x.open) {
      return at(x) + ": the run ends without another prompt";
    }
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
