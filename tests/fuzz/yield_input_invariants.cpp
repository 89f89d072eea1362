/*
 * Reads a text with one of the two input readers and describes the first rule the outcome breaks,
 * or returns nothing. What a reader accepts is put through the model's own check, stand by stand
 * while reading or over all regimes afterwards, so a reader more lenient than the model is caught.
 * An InputError from a reader is a permitted outcome, but its message is then taken apart to see
 * that it gives a place within the text. Another standard exception from a reader counts as a
 * broken rule.
 */
#include "tests/fuzz/yield_input_invariants.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <sstream>
#include <vector>

#include "batch/stand_list.h"
#include "regime_file/regime_file.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"
#include "yield_table/regime.h"

namespace radiata::fuzz {

namespace {

// The lines of `text`, counting the last one, ended or not.
std::size_t lineCount(std::string_view text) {
  // The 1 is for what follows the last line feed, even when that is nothing: "a\n" counts as 2
  // lines, so a fault placed at the very end of the text is still on a line.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// The positive decimal number at the start of `text`, without leading zeros, and what follows it;
// nothing when there is none or it is out of all reason.
std::optional<std::size_t> numberAt(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Nine digits keep the value below 1,000,000,000, which fits even a 32-bit size_t. The test for
  // no digits comes first, as an empty text has no text[0] to look at.
  if (digits == 0 || digits > 9 || text[0] == '0') return std::nullopt;
  std::size_t value = 0;
  for (std::size_t k = 0; k < digits; ++k)
    value = value * 10 + static_cast<std::size_t>(text[k] - '0');
  text.remove_prefix(digits);
  return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Checks the place an InputError's message gives: `fileName`, then `numbers` numbers each after a
// colon (the first a line of the text), then ": " and a description; or `fileName` and exactly
// `unplaced`.
std::optional<std::string> misplaced(std::string_view message, std::string_view fileName,
                                     int numbers, std::string_view unplaced,
                                     std::string_view text) {
  const std::string quoted = "\"" + std::string(message) + "\"";
  if (message == std::string(fileName) + std::string(unplaced)) return std::nullopt;
  // With two numbers, "regimes.toml:3:7: bad value" loses its file name here, then ":3" and ":7"
  // in the loop, which leaves ": bad value" for the last test.
  std::string_view rest = message;
  if (!startsWith(rest, fileName)) return "the message " + quoted + " does not name the file";
  rest.remove_prefix(fileName.size());
  for (int k = 0; k < numbers; ++k) {
    if (!startsWith(rest, ":")) return "the message " + quoted + " does not give its place";
    rest.remove_prefix(1);
    const std::optional<std::size_t> number = numberAt(rest);
    if (!number) return "the message " + quoted + " does not give its place";
    // Only the line is held against the text; a column just has to be a positive number.
    if (k == 0 && *number > lineCount(text)) {
      return "the message " + quoted + " names a line past the end of the text";
    }
  }
  if (!startsWith(rest, ": ") || rest.size() == 2) {
    return "the message " + quoted + " does not say what is wrong after its place";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenStandListRule(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::size_t read = 0;
  try {
    StandListReader reader(in, fuzzStandListName);
    while (const std::optional<StandEntry> stand = reader.next()) {
      ++read;
      if (stand->id.empty()) return "stand " + std::to_string(read) + " has no stand_id";
      // This inner try keeps a refusal by checkStand apart from the reader's own faults: the outer
      // handler would judge its message as one that must name a place in the file.
      try {
        checkStand(*stand);
      } catch (const InputError& e) {
        return "stand \"" + stand->id + "\" was read, but checkStand rejects it: " + e.what();
      }
    }
  } catch (const InputError& e) {
    return misplaced(e.what(), fuzzStandListName, 1, ": no header row", text);
  } catch (const std::exception& e) {
    return std::string("the stand list raised an error other than InputError: ") + e.what();
  }
  return std::nullopt;
}

std::optional<std::string> brokenRegimeFileRule(std::string_view text) {
  std::vector<Regime> regimes;
  try {
    regimes = readRegimeFile(text, fuzzRegimeFileName);
  } catch (const InputError& e) {
    return misplaced(e.what(), fuzzRegimeFileName, 2, ": no [[regime]] table", text);
  } catch (const std::exception& e) {
    return std::string("the regime file raised an error other than InputError: ") + e.what();
  }
  if (regimes.empty()) return "a regime file was read without a regime";
  // The regimes are checked after the reader's try has ended, so that a refusal by checkRegime is
  // not judged as a reader's message.
  for (const Regime& regime : regimes) {
    try {
      checkRegime(regime);
    } catch (const InputError& e) {
      return "regime \"" + regime.name + "\" was read, but checkRegime rejects it: " + e.what();
    }
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
