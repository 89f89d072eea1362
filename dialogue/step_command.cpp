#include "dialogue/step_command.h"

#include <optional>
#include <string>
#include <utility>

#include "console/prompt.h"
#include "dialogue/error_trap.h"
#include "reply_syntax/text_operations.h"

namespace radiata {
namespace {

// The reply's target: an age to run to, 0 to thin, below 0 to stop; nothing when the reply is
// asked for again (a number that is no age).
constexpr std::int16_t thinTarget = 0;
constexpr std::int16_t stopTarget = -1;

std::optional<std::int16_t> targetOf(const std::string& reply, std::int16_t nextAge, Single age) {
  if (reply.empty()) return nextAge;
  switch (charCode(leftPart(reply, 1)) | 0x20) {
    case 't':
      return thinTarget;
    case 'h':
      return toInt16(age);
    case 's':
      return stopTarget;
    default: {
      const std::int16_t target = toInt16(Work::exactly(valueOf(reply)));
      if (target > 0) return target;
      return std::nullopt;
    }
  }
}

// The reply to the step prompt, and the default target worked out before it: a run of one year.
struct Asked {
  std::int16_t nextAge;
  std::string reply;
};

StepCommand commandFor(std::int16_t target, Single age) {
  using Kind = StepCommand::Kind;
  if (target < 0) return {Kind::stop};
  if (target == 0) return {Kind::thin};
  if (target > age) return {Kind::runForward, target};
  if (target < age) return {Kind::runBackward, target};
  return {Kind::header};
}

}  // namespace

StepCommand askForStepCommand(Console& out, const Stand& stand) {
  for (;;) {
    const Asked asked = atLine(lines::stepPrompt, [&] {
      const std::int16_t nextAge = toInt16(stand.age + 1);
      std::string reply = promptText(out, "Next age, Thin, Header or Stop ...");
      out.erasePromptLine();
      return Asked{nextAge, std::move(reply)};
    });
    const std::optional<std::int16_t> target =
        atLine(lines::stepReply, [&] { return targetOf(asked.reply, asked.nextAge, stand.age); });
    if (target) return commandFor(*target, stand.age);
  }
}

}  // namespace radiata
