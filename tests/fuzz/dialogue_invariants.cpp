/*
 * Judges a run of the dialogue from its output and gives the first broken rule as a message, or
 * nothing. Checker looks at shape alone: bytes first, then the split into lines, the reports, the
 * lines in order and the end, with later steps reading the lists that earlier ones fill. Once the
 * shape holds, brokenDialogueRule reads the run back as a Story and hands it to the rules with
 * meaning. brokenRuleOfAnswers runs the answers twice and compares the runs before judging the
 * first.
 */
#include "tests/fuzz/dialogue_invariants.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "console/line_width.h"
#include "dialogue/statement_lines.h"
#include "tests/fuzz/dialogue_story.h"
#include "tests/fuzz/meaning_rules.h"
#include "tests/fuzz/table_row.h"

namespace radiata::fuzz {
namespace {

// Kept without the closing "? ", which isPromptLine cuts off before the lookup. The transparent
// std::less<> lets a string_view be looked up without building a string.
const std::set<std::string, std::less<>> prompts = {
    "Site index, age, top height",        "Starting stocking (sph)",
    "Starting basal area (sq m / ha)",    "Stocking at this age",
    "Next age, Thin, Header or Stop ...", "Residual stocking (sph)",
    "Residual basal area (sq m / ha)",    "Do you want to try another simulation",
};
const std::string stepPrompt = "Next age, Thin, Header or Stop ...? ";
const std::string anotherSimulation = "Do you want to try another simulation? ";
const std::string headerUnits = "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)";
const std::string reportStart = "Value out of range (error";

// The statement lines that a failing step can name.
const std::vector<int> statementLines = reportableLines();

bool isPromptLine(std::string_view line) {
  return line.size() >= 2 && line.substr(line.size() - 2) == "? " &&
         prompts.count(line.substr(0, line.size() - 2)) > 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsAt(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - pos;
}

// --- The checks ---

struct Line {
  std::size_t start;  // offset of the line in the output
  std::string_view text;
};

// Good for one call of firstBroken: the line and report lists and the row flag are filled as it
// goes and are not reset.
class Checker {
 public:
  explicit Checker(const DialogueRun& run) : run_(run), output_(run.output) {}

  // The order matters: checkReports finds lines through the list that splitLines stores, and
  // checkLine needs the reports that checkReports stores.
  std::optional<std::string> firstBroken() {
    if (auto broken = checkBytes()) return broken;
    splitLines();
    if (auto broken = checkReports()) return broken;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (auto broken = checkLine(i)) return "line " + std::to_string(i + 1) + ": " + *broken;
    }
    return checkEnd();
  }

 private:
  // Printable characters only, and CR LF line ends; a reply's bytes never reach the output.
  std::optional<std::string> checkBytes() {
    for (std::size_t i = 0; i < output_.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(output_[i]);
      if (c == '\r' && i + 1 < output_.size() && output_[i + 1] == '\n') {
        ++i;
        continue;
      }
      // The budget can stop the output between CR and LF, so a final CR passes in an incomplete
      // run.
      if (c == '\r' && i + 1 == output_.size() && !run_.complete) continue;
      if (c < 0x20 || c > 0x7E)
        return "byte " + std::to_string(c) + " at offset " + std::to_string(i);
    }
    return std::nullopt;
  }

  void splitLines() {
    std::size_t start = 0;
    for (std::size_t end; (end = output_.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
      lines_.push_back({start, output_.substr(start, end - start)});
    }
    // An unfinished last line is left out: only a run stopped by its budget has one.
    unfinished_ = start != output_.size();
  }

  // Which line holds the output offset `at`.
  std::size_t lineAt(std::size_t at) const {
    // upper_bound finds the first line that starts after `at`, and the one before it holds the
    // offset: with starts 0, 10 and 25, offset 12 gives 2 - 1 = 1.
    const auto next = std::upper_bound(lines_.begin(), lines_.end(), at,
                                       [](std::size_t a, const Line& l) { return a < l.start; });
    return static_cast<std::size_t>(next - lines_.begin()) - 1;
  }

  // Every report: "Value out of range (error", the error number, "at line", the statement line
  // and ")", each piece moved to a new line only when it does not fit the one it would continue,
  // and then the question about another simulation.
  std::optional<std::string> checkReports() {
    for (std::size_t at = output_.find(reportStart); at != std::string_view::npos;
         at = output_.find(reportStart, at + 1)) {
      const std::size_t first = lineAt(at);
      const int column = static_cast<int>(at - lines_[first].start) + 1;
      std::size_t pos = at + reportStart.size();
      auto lineEnd = [&] {
        if (output_.substr(pos, 2) == "\r\n") pos += 2;
      };
      // Reads a space, one to four digits and a space, and moves `pos` past them: " 13 " gives 13
      // and moves it by 4. Another form gives -1. The digit limit keeps stol in range.
      auto number = [&]() -> long {
        lineEnd();
        if (output_.substr(pos, 1) != " ") return -1;
        const std::size_t digits = digitsAt(output_, pos + 1);
        if (digits == 0 || digits > 4 || output_.substr(pos + 1 + digits, 1) != " ") return -1;
        const long value = std::stol(std::string(output_.substr(pos + 1, digits)));
        pos += digits + 2;
        return value;
      };
      const long error = number();
      lineEnd();
      const bool atLine = output_.substr(pos, 7) == "at line";
      pos += 7;
      const long statement = number();
      lineEnd();
      const bool closed = output_.substr(pos, 3) == ")\r\n";
      if (!run_.complete && pos + 3 > output_.size()) return std::nullopt;
      if (error < 0 || !atLine || statement < 0 || !closed) return "a report is not well formed";
      if (error != 5 && error != 6 && error != 11 && error != 13) {
        return "a report names error " + std::to_string(error);
      }
      // binary_search needs statementLines in ascending order.
      if (!std::binary_search(statementLines.begin(), statementLines.end(),
                              static_cast<int>(statement))) {
        return "a report names statement line " + std::to_string(statement);
      }
      if (error == 13 && statement != lines::stepReply)
        return "a type mismatch reported away from line 495";
      // The report is rebuilt from its starting column and compared byte for byte, so a missing
      // line break and a needless one both fail.
      if (output_.substr(at, pos + 3 - at) != laidOut(column, error, statement)) {
        return "the report's pieces do not follow the fit rule";
      }
      reports_.push_back({first, lineAt(pos)});
    }
    return std::nullopt;
  }

  // Breaks before a piece wider than the columns left; at column 1 a piece stays whatever its
  // width. On an 80-column line, a report at column 56 has 81 - 56 = 25 columns left and its
  // 25-character opening just fits; `c` becomes 81, so the error number goes to a new line. From
  // column 57 the result begins with a line end, which cannot match output that starts with the
  // opening.
  static std::string laidOut(int column, long error, long statement) {
    std::string text;
    int c = column;
    for (const std::string& piece :
         {reportStart, " " + std::to_string(error) + " ", std::string("at line"),
          " " + std::to_string(statement) + " ", std::string(")")}) {
      if (c > 1 && static_cast<int>(piece.size()) > lineWidth + 1 - c) {
        text += "\r\n";
        c = 1;
      }
      text += piece;
      c += static_cast<int>(piece.size());
    }
    return text + "\r\n";
  }

  // The line `i` inside a report (past its first line), or the first line of one.
  bool continuesReport(std::size_t i) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [i](const auto& r) { return i > r.first && i <= r.second; });
  }
  // Gives the offset within the line, so 0 means that nothing stands before the report.
  std::optional<std::size_t> reportStartingOn(std::size_t i) const {
    for (const auto& r : reports_) {
      if (r.first == i) return output_.substr(lines_[i].start).find(reportStart);
    }
    return std::nullopt;
  }
  bool endsReport(std::size_t i) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [i](const auto& r) { return r.second == i; });
  }

  std::optional<std::string> checkLine(std::size_t i) {
    const std::string_view line = lines_[i].text;
    if (i == 0 && line != "          GROWTH MODEL FOR TALVERNCROFT RADIATA PINE") {
      return "the run does not start with the banner";
    }
    if (i > 0 && endsReport(i - 1) && line != anotherSimulation) {
      return "a report is not followed by the question about another simulation";
    }
    if (continuesReport(i)) return std::nullopt;
    const std::optional<std::size_t> report = reportStartingOn(i);
    // Text before a report on its first line was printed before the step failed, such as the first
    // part of a row, and is judged by itself.
    const std::string_view own = report ? line.substr(0, *report) : line;

    // Rows follow the header and each step prompt, until a line of another kind.
    if (i > 0 && (lines_[i - 1].text == headerUnits || lines_[i - 1].text == stepPrompt)) {
      // The flag lasts from one call to the next, so lines must be checked in order.
      inRows_ = true;
    }
    if (inRows_) {
      if (own.empty() || isPromptLine(own) || own == "Press <ENTER> if unknown:") {
        inRows_ = false;
      } else if (!isCompleteRow(own)) {
        // A row may be incomplete where a failure cut it. The report then follows on the same
        // line, or at offset 0 of the next one when its opening did not fit.
        const bool reportFollows =
            report || (i + 1 < lines_.size() && reportStartingOn(i + 1) == std::size_t{0});
        if (!reportFollows || !isRowCutByFailure(own)) {
          return "not a table row: [" + std::string(line) + "]";
        }
      }
    }
    if (own.size() > static_cast<std::size_t>(lineWidth) && !isCompleteRow(own) &&
        !isRowCutByFailure(own)) {
      return "longer than 80 columns: [" + std::string(line) + "]";
    }
    if (own.size() >= 2 && own.substr(own.size() - 2) == "? " && !isPromptLine(own)) {
      return "a prompt that is not one of the program's: [" + std::string(line) + "]";
    }
    if (own == "Overflow" || own == "Type mismatch") {
      if (i + 1 < lines_.size() && lines_[i + 1].text != "Redo from start") {
        return "a conversion failure not followed by \"Redo from start\"";
      }
    }
    if (own == "Redo from start") return checkRedo(i);
    return std::nullopt;
  }

  // "Redo from start" stands under an empty line under the refused reply's prompt, with the
  // conversion's failure in between when there was one, and the same prompt follows it.
  std::optional<std::string> checkRedo(std::size_t i) {
    if (i < 3) return "\"Redo from start\" before any prompt";
    std::size_t empty = i - 1;
    // With a prompt at index 7, an empty line at 8, "Overflow" at 9 and this line at 10, `empty`
    // goes from 9 to 8, the prompt is found at 7, and index 11 must repeat it.
    if (lines_[empty].text == "Overflow" || lines_[empty].text == "Type mismatch") --empty;
    if (empty < 1 || lines_[empty].text != "" || !isPromptLine(lines_[empty - 1].text)) {
      return "\"Redo from start\" does not stand under a refused reply";
    }
    if (i + 1 < lines_.size() && lines_[i + 1].text != lines_[empty - 1].text) {
      return "\"Redo from start\" is not followed by the same prompt";
    }
    return std::nullopt;
  }

  // A run that was not stopped ends at a prompt: the question about another simulation when the
  // answer was no (status 0), any prompt when the answers ran out (status 1).
  std::optional<std::string> checkEnd() const {
    // A run stopped by its budget may break off anywhere, so its end is not judged.
    if (!run_.complete) return std::nullopt;
    if (unfinished_ || lines_.empty()) return "the output does not end with a line end";
    if (run_.exitStatus != 0 && run_.exitStatus != 1) {
      return "exit status " + std::to_string(run_.exitStatus);
    }
    const std::string_view last = lines_.back().text;
    if (!isPromptLine(last)) return "the run does not end at a prompt";
    if (run_.exitStatus == 0 && last != anotherSimulation) {
      return "status 0 without a last answer to the question about another simulation";
    }
    return std::nullopt;
  }

  struct Report {
    std::size_t first, second;  // its first and last line
  };

  // Held by reference, and the views below point into its output, so the run must outlive the
  // checker.
  const DialogueRun& run_;
  std::string_view output_;
  std::vector<Line> lines_;
  std::vector<Report> reports_;
  bool unfinished_ = false;
  bool inRows_ = false;
};

}  // namespace

// Shape comes first because readStory takes prompts, line ends and reports as well formed. The
// rules in the loop share one signature; the reply count also needs the run and so stands apart.
std::optional<std::string> brokenDialogueRule(const DialogueRun& run, std::string_view answers) {
  if (auto broken = Checker(run).firstBroken()) return broken;
  const Story story = readStory(run, answers);
  for (auto* rule : {brokenStepRule, brokenRowRule, brokenThinningRule, brokenFailureRule}) {
    if (auto broken = rule(story)) return broken;
  }
  return brokenReplyCountRule(story, run);
}

std::optional<std::string> brokenRuleOfAnswers(std::string_view answers, std::size_t outputBudget) {
  const DialogueRun run = runDialogueOn(answers, outputBudget);
  const DialogueRun again = runDialogueOn(answers, outputBudget);
  // Status and replies read are compared too, since two runs can print the same text and still
  // differ in them.
  if (again.output != run.output || again.exitStatus != run.exitStatus ||
      again.repliesRead != run.repliesRead) {
    return "the same answers run twice give different output";
  }
  return brokenDialogueRule(run, answers);
}

}  // namespace radiata::fuzz
