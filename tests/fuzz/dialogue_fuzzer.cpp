// libFuzzer target: any bytes as a whole answers file for the complete dialogue, run in-process
// twice with its output written as to a file, and the run checked against the replies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/dialogue_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answers(reinterpret_cast<const char*>(data), size);
  if (const auto broken =
          radiata::fuzz::brokenRuleOfAnswers(answers, radiata::fuzz::fuzzOutputBudget)) {
    std::fprintf(stderr, "broken rule: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
