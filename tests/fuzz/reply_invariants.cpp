/*
 * Runs one line of input through the console's reply handling and through a separate reading of
 * the same rules, and describes the first disagreement. brokenReplyRule takes the line from a
 * ScriptedReader, and the numeric, text and valueOf checks then work on that line in turn. The
 * numeric and text checks first compare the bare functions with their reference, then replay the
 * line through a prompt. That order matters, because the bytes expected from the prompt follow
 * from the outcome just compared.
 */
#include "tests/fuzz/reply_invariants.h"

#include <cstring>
#include <utility>
#include <vector>

#include "arithmetic/failure.h"
#include "console/console.h"
#include "console/prompt.h"
#include "reply_syntax/number_syntax.h"
#include "reply_syntax/reply_fields.h"
#include "reply_syntax/text_operations.h"
#include "tests/fuzz/reference_number.h"
#include "tests/support/scripted_reader.h"
#include "tests/support/string_sink.h"

namespace radiata::fuzz {
namespace {

// The values of a numeric reply, or why it is refused: not split (no values, no failure) or a
// conversion failure.
struct NumericOutcome {
  bool split = false;
  std::vector<ReferenceValue> values;  // each value, with the failure of the first one that fails
  int failure = 0;
};

NumericOutcome consoleOutcome(std::string_view line, int count) {
  NumericOutcome outcome;
  const auto fields = splitNumbers(line, count);
  if (!fields) return outcome;
  outcome.split = true;
  try {
    for (const WrittenNumber& field : *fields)
      outcome.values.push_back({toSingle(field).value(), 0});
  } catch (const Failure& failure) {
    outcome.failure = failure.errorNumber();
    // Values converted before the failure are dropped, since referenceOutcome gives none either
    // and sameOutcome compares the counts: for 1,1E99,2 the 1 must not remain.
    outcome.values.clear();
  }
  return outcome;
}

NumericOutcome referenceOutcome(std::string_view line, int count) {
  NumericOutcome outcome;
  std::vector<ReferenceValue> values;
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  };
  for (int field = 1; field <= count; ++field) {
    const ReferenceNumber number = readReferenceNumber(line, pos);
    // A failed conversion is only collected here, because a line that does not split is reported
    // as such even if one of its numbers overflows: 1E99,2 for three values is not split, rather
    // than failure 6.
    values.push_back(number.convert(true));
    pos = number.end;
    skipBlanks();
    const bool last = field == count;
    // The last value must end the line, and an earlier one must be followed by a comma. For three
    // values, 1,2 stops at the second field, where pos is 3 and equals the size; 1,2,3,4 stops at
    // the third, where a comma is left.
    if (last ? pos != line.size() : (pos == line.size() || line[pos] != ',')) return outcome;
    ++pos;
  }
  outcome.split = true;
  for (const ReferenceValue& value : values) {
    if (value.failure != 0) {
      outcome.failure = value.failure;
      return outcome;
    }
  }
  outcome.values = values;
  return outcome;
}

// Compares representations, so a NaN equals itself and neighbouring doubles differ; only the sign
// of a zero is ignored.
bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}

bool sameOutcome(const NumericOutcome& a, const NumericOutcome& b) {
  if (a.split != b.split || a.failure != b.failure || a.values.size() != b.values.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (!sameBits(a.values[i].value, b.values[i].value)) return false;
  }
  return true;
}

std::string describe(const NumericOutcome& o) {
  if (!o.split) return "not split";
  if (o.failure != 0) return "failure " + std::to_string(o.failure);
  std::string text = "values";
  for (const ReferenceValue& v : o.values) text += " " + std::to_string(v.value);
  return text;
}

// The reply as a file line gives it: up to the line feed, a carriage return before it dropped,
// at most 255 bytes kept.
std::string expectedReply(std::string_view input) {
  const std::size_t feed = input.find('\n');
  std::string line(input.substr(0, feed));
  // Only a carriage return followed by a line feed is dropped, and before the cut to 255 bytes:
  // cutting first could bring one from inside a long line to the end and lose it.
  if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.pop_back();
  return line.substr(0, 255);
}

// The bytes a prompt writes to a file for a first reply that is accepted (`refusal` 0) or refused,
// because a conversion failed (6 or 13) or because it does not fit (-1), and a second one that is
// accepted.
std::string promptBytes(std::string_view prompt, int refusal) {
  const std::string shown = std::string(prompt) + "? \r\n";
  if (refusal == 0) return shown;
  std::string bytes = shown + "\r\n";
  if (refusal == 6) bytes += "Overflow\r\n";
  if (refusal == 13) bytes += "Type mismatch\r\n";
  return bytes + "Redo from start\r\n" + shown;
}

// Replies handed over exactly as given, whatever bytes they hold.
class GivenReplies : public ReplyReader {
 public:
  explicit GivenReplies(std::vector<std::string> replies) : replies_(std::move(replies)) {}
  std::optional<std::string> readReply(int, std::string_view) override {
    if (next_ == replies_.size()) return std::nullopt;
    return replies_[next_++];
  }
  bool showsReply() const override { return false; }

 private:
  std::vector<std::string> replies_;
  std::size_t next_ = 0;
};

struct PromptRun {
  std::string output;
  std::vector<Single> numbers;
  std::string text;
};

// The prompt over a console writing to a file, with `line` as the first reply and `fallback` as
// the one accepted after a refusal.
PromptRun runPrompt(std::string_view line, int count, std::string_view fallback) {
  GivenReplies replies({std::string(line), std::string(fallback)});
  StringSink sink;
  PromptRun run;
  {
    // The block ends the console before the sink is read, so whatever it writes on destruction
    // counts as output. The replies and the sink stand outside because they must outlive it.
    Console console(replies, sink, ConsoleMode{});
    if (count > 0) {
      run.numbers = promptNumbers(console, "P", count);
    } else {
      run.text = promptText(console, "P");
    }
  }
  run.output = sink.text();
  return run;
}

std::optional<std::string> brokenNumericRule(std::string_view line, int count) {
  const NumericOutcome console = consoleOutcome(line, count);
  const NumericOutcome reference = referenceOutcome(line, count);
  if (!sameOutcome(console, reference)) {
    return "a " + std::to_string(count) + "-value reply gives " + describe(console) +
           ", the number syntax " + describe(reference);
  }
  // The fallback must hold as many values as the prompt asks for, or it would be refused too; a
  // count other than 1 or 3 needs its own.
  const PromptRun run = runPrompt(line, count, count == 1 ? "0" : "0,0,0");
  const int refusal = !console.split ? -1 : console.failure;
  if (run.output != promptBytes("P", refusal)) return "the numeric prompt writes other bytes";
  // After a refusal run.numbers holds the fallback's values, so comparing them with the line's own
  // makes sense only for an accepted reply.
  if (refusal == 0) {
    for (std::size_t i = 0; i < run.numbers.size(); ++i) {
      if (!sameBits(run.numbers[i].value(), console.values[i].value)) {
        return "the numeric prompt stores other values than the reply holds";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> brokenTextRule(std::string_view line) {
  const std::optional<std::string> text = readText(line);
  if (text != referenceText(line)) return "the text reply is taken otherwise than its rule says";
  const PromptRun run = runPrompt(line, 0, "x");
  if (run.output != promptBytes("P", text ? 0 : -1)) return "the text prompt writes other bytes";
  if (run.text != text.value_or("x")) return "the text prompt returns another text";
  // char may be signed, so the byte is widened as unsigned: 0xE9 must give 233, not -23. An empty
  // line has no first character to read.
  if (!line.empty() && charCode(leftPart(line, 1)) != static_cast<unsigned char>(line[0])) {
    return "the first character's code is not its byte";
  }
  return std::nullopt;
}

std::optional<std::string> brokenValueOfRule(std::string_view line) {
  ReferenceValue console;
  try {
    console.value = valueOf(line);
  } catch (const Failure& failure) {
    console.failure = failure.errorNumber();
  }
  // The reference's end is not looked at, so text after the number plays no part here. If valueOf
  // throws, console.value stays 0, and the reference must then hold 0 as well.
  const ReferenceValue reference = readReferenceNumber(line, 0).convert(false);
  if (console.failure != reference.failure || !sameBits(console.value, reference.value)) {
    return "valueOf gives " + std::to_string(console.value) + " (failure " +
           std::to_string(console.failure) + "), the number syntax " +
           std::to_string(reference.value) + " (failure " + std::to_string(reference.failure) + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenReplyRule(std::string_view input) {
  ScriptedReader reader{std::string(input)};
  const std::string line = reader.readReply(1, "").value_or("");
  if (line != expectedReply(input)) return "the reply is not its line as a file gives it";
  for (int count : {1, 3}) {
    if (auto broken = brokenNumericRule(line, count)) return broken;
  }
  if (auto broken = brokenTextRule(line)) return broken;
  return brokenValueOfRule(line);
}

}  // namespace radiata::fuzz
