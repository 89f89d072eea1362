// A failure names a statement line of the step that was running where its report stands, and an
// error number that step can raise. Which step was running is read from the dialogue around the
// report: the prompt answered, the reply, and the lines printed since.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/fuzz/meaning_rules.h"

namespace radiata::fuzz {
namespace {

// A statement line and the error numbers its step can raise: 5 for a logarithm, root or power
// outside its domain, 6 for an overflow (any computing step), 11 for a division by zero, 13 for a
// type mark that does not fit.
struct Line {
  int line;
  std::vector<int> errors;
};
using Lines = std::vector<Line>;

const std::vector<int> anyArithmetic = {5, 6, 11};

// Setting up the projection: the site's factors (powers, logarithm, division, exponentials), the
// matrices' terms (sums, and divisions by the factors), the stand's state (powers), and the move
// to a whole age (exponentials, then powers in the stand made of the state).
const Lines setUp = {{380, anyArithmetic}, {390, {6}}, {395, {6, 11}}, {400, anyArithmetic},
                     {420, {6}},           {430, {6}}, {435, {6}},     {440, {5, 6}}};
// A year forward or back before its row: the new state is sums (and, back, a division); the
// stand's basal area and stocking are powers; its top height is a power of a base that the basal
// area's power has already found positive, so it can only overflow; then the volume.
const Lines yearForward = {{530, {6}}, {535, {5, 6}}, {540, {6}}, {670, anyArithmetic}};
const Lines yearBack = {{560, {6}}, {565, anyArithmetic}, {570, {6}}, {670, anyArithmetic}};
const Lines volume = {{670, anyArithmetic}};
const Lines nextTarget = {{490, {6}}};  // the default target, one year on, out of the 16-bit range

bool isRun(const Exchange& x) {
  return x.step && (x.step->kind == StepRequest::Kind::forward ||
                    x.step->kind == StepRequest::Kind::backward);
}
bool isForward(const Exchange& x) { return x.step->kind == StepRequest::Kind::forward; }

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The stand described at the first prompt: which of its values is estimated, given which of
// site index, age and top height are positive.
Lines describedStand(const std::string& reply) {
  const std::vector<double> v = numbersOf(reply);
  if (v.size() != 3) return {};
  const bool siteIndex = v[0] > 0, age = v[1] > 0, topHeight = v[2] > 0;
  if (!siteIndex) return age && topHeight ? Lines{{230, anyArithmetic}} : Lines{};
  if (!age) return topHeight ? Lines{{240, anyArithmetic}} : Lines{{290, anyArithmetic}};
  return topHeight ? Lines{} : Lines{{250, anyArithmetic}};
}

// The steps that can have failed where the report of `x` stands.
Lines possibleLines(const Exchange& x) {
  const std::size_t j = x.response.size() - 1;
  const std::string_view before = x.report->before;
  const std::string_view previous = j > 0 ? x.response[j - 1] : std::string_view();
  if (!before.empty()) {
    if (x.prompt == Prompt::stand) {
      // The consistency check: an estimate fails after the label and the given value.
      if (startsWith(before, "Site index:") || startsWith(before, "Age:")) {
        return {{260, anyArithmetic}};
      }
      if (startsWith(before, "Top height:")) return {{270, anyArithmetic}};
      return {};
    }
    if (x.prompt == Prompt::residualBasalArea && j >= 2 &&
        x.response[1] == "REMOVED IN THINNING:") {
      if (endsWith(before, "Mean dbh:")) return {{610, anyArithmetic}};
      if (endsWith(before, "Stocking:") || endsWith(before, "Basal area:") ||
          endsWith(before, "Volume:")) {
        return {{610, {6}}};
      }
    }
    const RowStart cut = readRowStart(before);
    if (cut.fields != 4 || cut.end != before.size()) return {};
    // The mean diameter of a row fails while the row is written.
    if (isRun(x) && previous != headerUnits) {
      return {{isForward(x) ? 540 : 570, anyArithmetic}};
    }
    return previous == headerUnits ? Lines{{470, anyArithmetic}} : Lines{};
  }
  if (previous == "'Growing' backwards in time is allowed.") return setUp;
  if (previous == headerUnits) return volume;
  if (const std::optional<Row>& row = j > 0 ? x.rows[j - 1] : std::nullopt) {
    const bool atTarget =
        !isRun(x) ||
        (row->values[0] && row->values[0]->meets(exactly(static_cast<double>(x.step->target))));
    if (atTarget) return nextTarget;
    return isForward(x) ? yearForward : yearBack;
  }
  if (j > 0 || !x.reply) return {};
  switch (x.prompt) {
    case Prompt::stand:
      return describedStand(*x.reply);
    case Prompt::stockingAtAge:
      // A stocking is kept and the basal area worked out from it; else the age at 7 m again.
      return numbersOf(*x.reply)[0] > 0 ? Lines{{300, {6}}} : Lines{{290, anyArithmetic}};
    case Prompt::step:
      if (!x.step) return {};
      if (x.step->kind == StepRequest::Kind::failure) return {{495, {x.step->error}}};
      if (x.step->kind == StepRequest::Kind::thin) return volume;  // the stand before thinning
      if (isRun(x)) return isForward(x) ? yearForward : yearBack;
      return {};
    case Prompt::residualBasalArea:
      // The residual value not given (powers, logarithm, exponential, division), the residual
      // stand's state (powers), its volume.
      return {{597, anyArithmetic}, {600, {5, 6}}, {670, anyArithmetic}};
    default:
      return {};
  }
}

}  // namespace

std::optional<std::string> brokenFailureRule(const Story& story) {
  for (const Exchange& x : story.exchanges) {
    if (!x.report) continue;
    const Report& report = *x.report;
    const Lines possible = possibleLines(x);
    const auto line = std::find_if(possible.begin(), possible.end(),
                                   [&](const Line& l) { return l.line == report.statement; });
    const std::string what = "the failure (error " + std::to_string(report.error) + " at line " +
                             std::to_string(report.statement) +
                             ") after the prompt on output line " +
                             std::to_string(x.promptLine + 1);
    if (line == possible.end()) {
      std::string lines;
      for (const Line& l : possible) lines += " " + std::to_string(l.line);
      return what + " names a line of no step that runs there (those are:" + lines + ")";
    }
    if (std::find(line->errors.begin(), line->errors.end(), report.error) == line->errors.end()) {
      return what + " names an error number its step cannot raise";
    }
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
