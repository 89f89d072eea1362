/*
 * Rebuilds the conversation behind a run from its output and the answers file. readStory splits
 * the output into lines; a prompt line opens an exchange and takes the next reply, and the lines
 * after it become that exchange's response, read as rows or a report where they fit. The last row
 * seen is carried along as the stand's state, and from its age requestOf works out what a step
 * reply asked for. The story keeps views into the run's output, so the run must outlive it.
 */
#include "tests/fuzz/dialogue_story.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "tests/fuzz/reference_number.h"

namespace radiata::fuzz {
namespace {

const std::pair<std::string_view, Prompt> promptTexts[] = {
    {"Site index, age, top height? ", Prompt::stand},
    {"Stocking at this age? ", Prompt::stockingAtAge},
    {"Starting stocking (sph)? ", Prompt::startingStocking},
    {"Starting basal area (sq m / ha)? ", Prompt::startingBasalArea},
    {"Next age, Thin, Header or Stop ...? ", Prompt::step},
    {"Residual stocking (sph)? ", Prompt::residualStocking},
    {"Residual basal area (sq m / ha)? ", Prompt::residualBasalArea},
    {"Do you want to try another simulation? ", Prompt::another},
};
constexpr std::string_view reportStart = "Value out of range (error";

std::optional<Prompt> promptOf(std::string_view line) {
  for (const auto& [text, prompt] : promptTexts) {
    if (line == text) return prompt;
  }
  return std::nullopt;
}

// The replies of an answers file: a line feed ends one and a carriage return just before it is
// dropped; a last line without a line feed counts; a reply keeps its first 255 bytes.
std::vector<std::string> repliesOf(std::string_view answers) {
  std::vector<std::string> replies;
  while (!answers.empty()) {
    const std::size_t end = answers.find('\n');
    std::string_view line = answers.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    replies.emplace_back(line.substr(0, 255));
    // Without the test for npos, end + 1 would wrap to 0, nothing would be removed and the loop
    // would not end.
    answers.remove_prefix(end == std::string_view::npos ? answers.size() : end + 1);
  }
  return replies;
}

// What the reply to the step prompt asks at the stand's age: empty, one year on; T, H or S by
// its first character, in either case; else the age that the number it begins with rounds to,
// halves to even, which must be positive and within -32768 to 32767.
StepRequest requestOf(std::string_view reply, double age) {
  using Kind = StepRequest::Kind;
  const std::optional<std::string> text = referenceText(reply);
  if (!text) return {Kind::again};
  double target = 0;
  if (text->empty()) {
    target = age + 1;
  } else {
    // Letters become targets for the comparisons at the end to sort out: 0 for thinning, the
    // rounded age for the header, -1 for stop. A typed number that rounds to 0 or less within the
    // range is turned away below, so it cannot pass for T or S.
    switch (static_cast<unsigned char>((*text)[0]) | 0x20) {
      case 't':
        target = 0;
        break;
      case 'h':
        target = std::nearbyint(age);
        break;
      case 's':
        target = -1;
        break;
      default: {
        const ReferenceValue value = readReferenceNumber(*text, 0).convert(false);
        if (value.failure != 0) return {Kind::failure, 0, value.failure};
        target = std::nearbyint(value.value);
        if (target >= -32768 && target <= 0) return {Kind::again};
      }
    }
  }
  // Catches an empty reply too: at age 32767, one year on is 32768 and gives error 6. A typed
  // -40000 also ends here, as the test above turns away just -32768 to 0.
  if (target < -32768 || target > 32767) return {Kind::failure, 0, 6};
  const long t = static_cast<long>(target);
  if (t < 0) return {Kind::stop};
  if (t == 0) return {Kind::thin};
  if (t > age) return {Kind::forward, t};
  if (t < age) return {Kind::backward, t};
  return {Kind::header, t};
}

// The report that starts at `at`: its two numbers, and how many line ends the fit rule put in it;
// nothing when the output stops before its end.
std::optional<std::pair<Report, std::size_t>> readReport(std::string_view output, std::size_t at) {
  const std::size_t close = output.find(')', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string text;
  std::size_t lineEnds = 0;
  for (std::size_t i = at; i < close; ++i) {
    if (output[i] == '\r' || output[i] == '\n') {
      // Counting line feeds alone makes a CR LF pair one line end; readStory skips that many
      // lines.
      lineEnds += output[i] == '\n';
      continue;
    }
    text += output[i];
  }
  Report report;
  std::sscanf(text.c_str(), "Value out of range (error %d at line %d", &report.error,
              &report.statement);
  return std::pair{report, lineEnds};
}

bool isRefused(const std::vector<std::string_view>& lines, std::size_t prompt) {
  // Past the last line this gives "?", which matches none of the texts compared, so a refusal cut
  // short counts as not refused.
  auto at = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view("?"); };
  if (at(prompt + 1) != "") return false;
  std::size_t redo = prompt + 2;
  if (at(redo) == "Overflow" || at(redo) == "Type mismatch") ++redo;
  return at(redo) == "Redo from start";
}

}  // namespace

std::optional<Row> readRow(std::string_view line) {
  Row row{line, readRowStart(line), {}};
  // The six fields must also use up the whole line, so a row with more text after it gives
  // nothing.
  if (row.fields.fields != 6 || row.fields.end != line.size()) return std::nullopt;
  for (std::size_t f = 0; f < rowFieldCount; ++f) row.values[f] = fieldRange(row.fields.text[f]);
  return row;
}

std::vector<double> numbersOf(std::string_view reply) {
  std::vector<double> numbers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = reply.find(',', start);
    // With no comma left, substr stops at the end of the reply. An empty reply still gives one
    // number, so the result is not empty.
    const std::string_view field = reply.substr(start, comma - start);
    numbers.push_back(readReferenceNumber(field, 0).convert(true).value);
    if (comma == std::string_view::npos) return numbers;
    start = comma + 1;
  }
}

Story readStory(const DialogueRun& run, std::string_view answers) {
  Story story;
  story.replies = repliesOf(answers);
  const std::string_view output = run.output;
  std::vector<std::string_view> lines;
  std::vector<std::size_t> starts;
  for (std::size_t start = 0, end; (end = output.find("\r\n", start)) != std::string_view::npos;
       start = end + 2) {
    lines.push_back(output.substr(start, end - start));
    starts.push_back(start);
  }

  std::optional<Row> lastRow;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (const std::optional<Prompt> prompt = promptOf(line)) {
      Exchange exchange;
      exchange.prompt = *prompt;
      exchange.promptLine = i;
      // A refused reply is used up as well, so the count of prompts so far is the index of the
      // reply. Past the last reply the count goes on and `reply` stays empty.
      if (story.prompts < story.replies.size()) exchange.reply = story.replies[story.prompts];
      ++story.prompts;
      exchange.refused = isRefused(lines, i);
      // A new simulation has no row yet, and a row of the old stand must not set its age.
      if (*prompt == Prompt::another) lastRow.reset();
      exchange.rowBefore = lastRow;
      if (*prompt == Prompt::step && exchange.reply && !exchange.refused && lastRow &&
          lastRow->values[0]) {
        exchange.step =
            requestOf(*exchange.reply, (lastRow->values[0]->low + lastRow->values[0]->high) / 2);
      }
      story.exchanges.push_back(std::move(exchange));
      continue;
    }
    if (story.exchanges.empty()) continue;  // the banner
    Exchange& current = story.exchanges.back();
    current.response.push_back(line);
    // One entry is added with each response line, so that `rows` and `response` share their
    // indexes; it stays empty unless the line is a complete row.
    current.rows.emplace_back();
    const std::size_t at = line.find(reportStart);
    if (auto read =
            at != std::string_view::npos ? readReport(output, starts[i] + at) : std::nullopt) {
      auto [report, lineEnds] = *read;
      report.before = line.substr(0, at);
      current.report = report;
      // Passes over the lines that the report runs on to, so they do not enter the response as
      // lines of their own.
      i += lineEnds;
      lastRow.reset();
    } else if (auto row = readRow(line)) {
      current.rows.back() = row;
      lastRow = std::move(row);
    }
  }
  if (!run.complete && !story.exchanges.empty()) story.exchanges.back().open = true;
  return story;
}

}  // namespace radiata::fuzz
