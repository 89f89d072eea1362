// A run that runs out of memory says so, with what it was doing, and ends with exit status 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"

namespace radiata::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

TEST(OutOfMemory, IsReportedWithWhatTheRunWasDoing) {
  // The sanitizer reserves far more address space than the limit below.
  if (underAddressSanitizer) GTEST_SKIP() << "the address space cannot be limited";
  const ScratchDirectory scratch;
  const std::string stands =
      scratch.write("stands.csv",
                    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                    "a,29,12.3,,800,18\n");
  // A regime file of 400 MB that takes no room on the disk: the program reads it all before it
  // parses it, which 200 MB of address space cannot hold.
  const std::string regimes = scratch.write("regimes.toml", "");
  std::filesystem::resize_file(regimes, std::uintmax_t{400} << 20);
  const ProgramRun run =
      runProgram(scratch, "/bin/sh",
                 {"-c", "ulimit -v 200000 && exec \"$0\" run \"$1\" \"$2\" -o \"$3\"", yieldProgram,
                  stands, regimes, scratch.path("yield.csv")});
  EXPECT_EQ(run.exitStatus, 1) << run.problem << run.err;
  EXPECT_EQ(run.err,
            "radiata-yield: out of memory while reading the regime file " + regimes + "\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.path("yield.csv")));
}

}  // namespace
}  // namespace radiata::testing
