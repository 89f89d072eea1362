// The whole dialogue run in-process on a script of replies, read as from a file, with its output
// written as to a file.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace radiata {

struct DialogueRun {
  std::string output;  // with CR LF line ends
  int exitStatus = -1;
  // False when the run was stopped because its output outgrew the budget.
  bool complete = true;
  // How many replies the dialogue read, and how many bytes of the replies it left unread.
  std::size_t repliesRead = 0;
  std::size_t bytesLeft = 0;
};

// Runs the dialogue on `replies`, one per line. Once the output has grown past `outputBudget`
// bytes the run is stopped, so that a script asking for very many years does not take long.
DialogueRun runDialogueOn(std::string_view replies,
                          std::size_t outputBudget = std::numeric_limits<std::size_t>::max());

}  // namespace radiata
