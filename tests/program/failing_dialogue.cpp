// A dialogue that fails at its first prompt, run by the program's own runProgram as the program
// runs its dialogue: for the real-terminal tests of an exception that nothing in the program
// expects. The reply typed at the prompt says how it fails:
//   throw     a std::runtime_error, which unwinds to where the program reports it
//   unknown   an exception of no standard type, with no text of its own
//   noexcept  a std::runtime_error out of a noexcept function, which nothing can catch: the
//             program ends through std::terminate, with no destructor run
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "program/program.h"

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

void failWhereNothingCatches() noexcept { fail("the dialogue failed where nothing catches"); }

int failingDialogue(radiata::Console& console) {
  console.writeChars("How does it fail? ");
  const std::string reply = console.readReply();
  if (reply == "noexcept") failWhereNothingCatches();
  if (reply == "unknown") throw 42;
  fail("the dialogue failed at its first prompt");
}

}  // namespace

int main() { return radiata::runProgram(failingDialogue); }
