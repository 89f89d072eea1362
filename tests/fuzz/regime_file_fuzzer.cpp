// libFuzzer target: any bytes as the text of a regime file, read as radiata-yield reads one, and
// the regimes read and the reader's error checked.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/yield_input_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto broken = radiata::fuzz::brokenRegimeFileRule(text)) {
    std::fprintf(stderr, "broken rule: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
