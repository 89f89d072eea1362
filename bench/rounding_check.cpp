// Every float a table field can be given, rounded to the field's decimals both ways: on whole
// numbers (roundedScaled, the way the table takes) and on the exact decimal expansion
// (roundToPlace of exactDecimal, the way every other printed number takes). They must agree on
// every magnitude below 2^35, which covers every value a field shows without exponent form; a
// negative value must round as its magnitude does. Prints the number of floats checked, the
// disagreements (none) and the time taken.
// Usage: rounding_check [THREADS [DECIMALS...]]   (default 6 threads, decimals 0 and 1: "###",
// "#####" and "###.#")
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "arithmetic/exact_decimal.h"

namespace {

using radiata::Decimal;

// |value| · 10^decimals rounded on the exact expansion, or -1 when that number has 20 digits or
// more (never, below 2^35).
long long exactlyRounded(float value, int decimals) {
  const Decimal d = radiata::roundToPlace(radiata::exactDecimal(value), -decimals);
  if (d.isZero()) return 0;
  const int places = d.exponent + decimals + 1;  // digits of the whole number
  if (places > 19) return -1;
  long long n = 0;
  for (int place = d.exponent; place >= -decimals; --place) n = n * 10 + (d.digitAt(place) - '0');
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 6;
  std::vector<int> decimalsList;
  for (int i = 2; i < argc; ++i) decimalsList.push_back(std::atoi(argv[i]));
  if (decimalsList.empty()) decimalsList = {0, 1};
  // The bit patterns of the magnitudes from +0 up to the last float below 2^35.
  const std::uint32_t end = std::bit_cast<std::uint32_t>(0x1p35f);
  constexpr std::uint32_t chunk = 1 << 20;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> checked{0}, disagreements{0};
  std::mutex report;
  for (const int decimals : decimalsList) {
    std::atomic<std::uint32_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        std::uint64_t done = 0, wrong = 0;
        for (std::uint32_t from; (from = next.fetch_add(chunk)) < end;) {
          const std::uint32_t to = end - from < chunk ? end : from + chunk;
          for (std::uint32_t bits = from; bits < to; ++bits) {
            const float value = std::bit_cast<float>(bits);
            const auto quick = radiata::roundedScaled(value, decimals);
            const auto negative = radiata::roundedScaled(-value, decimals);
            const long long exact = exactlyRounded(value, decimals);
            done += 2;
            if (!quick || !negative || *negative != *quick ||
                static_cast<long long>(*quick) != exact) {
              ++wrong;
              const std::lock_guard<std::mutex> lock(report);
              if (wrong <= 10) {
                std::printf("disagree: %a to %d decimals: quick %s, exact %lld\n",
                            static_cast<double>(value), decimals,
                            quick ? std::to_string(*quick).c_str() : "none", exact);
              }
            }
          }
        }
        checked += done;
        disagreements += wrong;
      });
    }
    for (std::thread& worker : workers) worker.join();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string list;
  for (const int decimals : decimalsList)
    list += (list.empty() ? "" : ", ") + std::to_string(decimals);
  std::printf(
      "rounding check: %llu floats (every magnitude below 2^35, both signs) to %s decimals, "
      "%llu disagreements, %.0f s on %d threads\n",
      static_cast<unsigned long long>(checked.load()), list.c_str(),
      static_cast<unsigned long long>(disagreements.load()), seconds, threads);
  return disagreements == 0 ? 0 : 1;
}
