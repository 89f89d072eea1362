#include "console/prompt.h"

#include <optional>
#include <utility>

#include "arithmetic/failure.h"
#include "reply_syntax/reply_fields.h"

namespace radiata {
namespace {

// Shows the prompt and "? " where the cursor stands, and reads the reply.
std::string ask(Console& console, std::string_view prompt) {
  console.writeChars(prompt);
  console.writeChars("? ");
  return console.readReply();
}

// Ends the line, then writes "Redo from start" on a line of its own. Right under a reply, whose own
// line end is written already, the first line end leaves an empty line.
void redoFromStart(Console& console) {
  console.endLine();
  console.writeChars("Redo from start");
  console.endLine();
}

// Under the reply: an empty line, the failure's message, and "Redo from start" on the next line.
void conversionFailed(Console& console, const Failure& failure) {
  console.endLine();
  console.writeChars(failure.errorNumber() == error::typeMismatch ? "Type mismatch" : "Overflow");
  redoFromStart(console);
}

}  // namespace

std::vector<Single> promptNumbers(Console& console, std::string_view prompt, int count) {
  for (;;) {
    const std::optional<std::vector<WrittenNumber>> fields =
        splitNumbers(ask(console, prompt), count);
    if (!fields) {
      redoFromStart(console);
      continue;
    }
    try {
      std::vector<Single> values;
      for (const WrittenNumber& field : *fields) values.push_back(toSingle(field));
      return values;
    } catch (const Failure& failure) {
      conversionFailed(console, failure);
    }
  }
}

std::string promptText(Console& console, std::string_view prompt) {
  for (;;) {
    std::optional<std::string> text = readText(ask(console, prompt));
    if (text) return *std::move(text);
    redoFromStart(console);
  }
}

}  // namespace radiata
