// libFuzzer target: any bytes, arriving in pieces as the input's plan says, read as lines from a
// file, decoded as keys typed at a terminal, and typed into the line editor on a small screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/input_layer_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto broken = radiata::fuzz::brokenInputLayerRule(input)) {
    std::fprintf(stderr, "broken rule: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
