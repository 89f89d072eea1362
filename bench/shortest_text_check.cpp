// Every float written both ways: by writeShortest, which writes the figures of a yield table on
// whole numbers, and by std::to_chars. The two texts must be the same characters for every bit
// pattern there is, both signs, zeros, subnormals, infinities and NaNs included. Prints the number
// of floats checked, the disagreements (none) and the time taken.
// Usage: shortest_text_check [THREADS]   (default 6 threads)
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "yield_csv/shortest_text.h"

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 6;
  constexpr std::uint64_t end = std::uint64_t{1} << 32;
  constexpr std::uint64_t chunk = 1 << 20;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> next{0}, checked{0}, disagreements{0};
  std::mutex report;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      std::uint64_t done = 0, wrong = 0;
      for (std::uint64_t from; (from = next.fetch_add(chunk)) < end;) {
        for (std::uint64_t bits = from; bits < from + chunk; ++bits) {
          const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
          char quick[radiata::shortestTextRoom], library[radiata::shortestTextRoom];
          char* quickEnd = radiata::writeShortest(quick, value);
          char* libraryEnd = radiata::writeShortestByLibrary(library, value);
          ++done;
          const auto size = quickEnd - quick;
          if (size != libraryEnd - library ||
              std::memcmp(quick, library, static_cast<std::size_t>(size)) != 0) {
            ++wrong;
            const std::lock_guard<std::mutex> lock(report);
            if (wrong <= 10) {
              std::printf(
                  "disagree: %a: quick %s, library %s\n", static_cast<double>(value),
                  std::string(quick, static_cast<std::size_t>(quickEnd - quick)).c_str(),
                  std::string(library, static_cast<std::size_t>(libraryEnd - library)).c_str());
            }
          }
        }
      }
      checked += done;
      disagreements += wrong;
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "shortest text check: %llu floats (every bit pattern), %llu disagreements, %.0f s on "
      "%d threads\n",
      static_cast<unsigned long long>(checked.load()),
      static_cast<unsigned long long>(disagreements.load()), seconds, threads);
  return disagreements == 0 ? 0 : 1;
}
