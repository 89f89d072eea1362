// libFuzzer target: any bytes as a stand list and a regime file (parted by a marker line), run
// whole as `radiata-yield run` runs them, into a yield table and a summary that were there before,
// in a directory of this process's own.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/fuzz/yield_run_invariants.h"

namespace {

// A directory of this process's own, removed when the process ends.
class RunDirectory {
 public:
  RunDirectory() {
    // In memory where the system has a place for that: writing and replacing files on a disk
    // costs more than the run.
    std::error_code failed;
    const bool inMemory = std::filesystem::is_directory("/dev/shm", failed);
    std::string name =
        ((inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
         "yield_run_fuzzer.XXXXXX")
            .string();
    if (!::mkdtemp(name.data())) {
      std::perror("yield_run_fuzzer: mkdtemp");
      std::abort();
    }
    path_ = name;
  }
  ~RunDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& runDirectory() {
  static const RunDirectory directory;
  return directory.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto broken = radiata::fuzz::brokenYieldRunRule(input, runDirectory())) {
    std::fprintf(stderr, "broken rule: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
