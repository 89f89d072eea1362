// Every prompt reads one reply, and the end of the answers ends the run only once all are read.
#include "meaning_rules.h"

namespace radiata::fuzz {

std::optional<std::string> brokenReplyCountRule(const Story& story, const DialogueRun& run) {
  const std::size_t read = run.repliesRead, prompts = story.prompts;
  const bool endOfAnswers = run.complete && run.exitStatus == 1;
  // At the end of the answers the last prompt is shown and waits in vain.
  if (prompts != read + (endOfAnswers ? 1 : 0)) {
    return std::to_string(prompts) + " prompts for " + std::to_string(read) + " replies read";
  }
  if (endOfAnswers && (read != story.replies.size() || run.bytesLeft != 0)) {
    return "the run ends for want of a reply with " + std::to_string(story.replies.size() - read) +
           " replies (" + std::to_string(run.bytesLeft) + " bytes) of the answers unread";
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
