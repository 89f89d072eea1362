// Every prompt reads one reply, and the end of the answers ends the run only once all are read.
#include "tests/fuzz/meaning_rules.h"

namespace radiata::fuzz {

std::optional<std::string> brokenReplyCountRule(const Story& story, const DialogueRun& run) {
  const std::size_t read = run.repliesRead, prompts = story.prompts;
  const bool allRead = read == story.replies.size() && run.bytesLeft == 0;
  const bool endOfAnswers = run.complete && run.exitStatus == 1;
  if (endOfAnswers && !allRead) {
    return "the run ends for want of a reply with " + std::to_string(story.replies.size() - read) +
           " replies (" + std::to_string(run.bytesLeft) + " bytes) of the answers unread";
  }
  // At the end of the answers the last prompt is shown and waits in vain; a run stopped by its
  // budget may have been stopped there too.
  const bool waitsInVain = endOfAnswers || (!run.complete && allRead);
  if (endOfAnswers ? prompts != read + 1
                   : !(prompts == read || (waitsInVain && prompts == read + 1))) {
    return std::to_string(prompts) + " prompts for " + std::to_string(read) + " replies read";
  }
  return std::nullopt;
}

}  // namespace radiata::fuzz
