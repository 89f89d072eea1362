#include "tests/support/dialogue_run.h"

#include <algorithm>

#include "console/console.h"
#include "dialogue/dialogue.h"
#include "tests/support/scripted_reader.h"

namespace radiata {
namespace {

// Raised by the sink once the output has outgrown its budget; it leaves the dialogue as no other
// exception does.
struct OutputBudgetSpent {};

class BudgetSink : public OutputSink {
 public:
  explicit BudgetSink(std::size_t budget) : budget_(budget) {}
  void write(std::string_view bytes) override {
    if (spent_) return;
    text_.append(bytes);
    if (text_.size() > budget_) {
      spent_ = true;
      throw OutputBudgetSpent{};
    }
  }
  std::string& text() { return text_; }

 private:
  std::size_t budget_;
  bool spent_ = false;
  std::string text_;
};

}  // namespace

DialogueRun runDialogueOn(std::string_view replies, std::size_t outputBudget) {
  ScriptedReader reader{std::string(replies)};
  BudgetSink sink(outputBudget);
  DialogueRun run;
  try {
    // Blocks much smaller than the budget, so that the run stops soon after the budget is spent.
    Console console(reader, sink,
                    ConsoleMode{.blockSize = std::clamp<std::size_t>(outputBudget / 16, 256,
                                                                     ConsoleMode{}.blockSize)});
    run.exitStatus = runDialogue(console);
  } catch (const OutputBudgetSpent&) {
    run.complete = false;
  }
  run.output = std::move(sink.text());
  run.repliesRead = reader.repliesRead();
  run.bytesLeft = reader.bytesLeft();
  return run;
}

}  // namespace radiata
