// However many threads grow the stands, radiata-yield writes the same bytes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/input_files.h"
#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/yield_cases.h"

namespace radiata::testing {
namespace {

// 300 stands of every kind of description, site indexes 20 to 34 m, ages 5 to 24 years, 300 to
// 2,200 stems/ha; some run back, a few stop at a thinning whose residual is above them.
std::vector<StandEntry> manyStands() {
  std::vector<StandEntry> stands;
  for (int i = 0; i < 300; ++i) {
    StandEntry s;
    s.id = "stand" + std::to_string(i);
    s.siteIndex = static_cast<float>(20 + i % 15);
    s.age = static_cast<float>(5 + i % 20) + (i % 3 == 0 ? 0.4f : 0.0f);
    s.stocking = static_cast<float>(300 + (i * 37) % 1900);
    s.basalArea = static_cast<float>(8 + i % 25);
    switch (i % 4) {
      case 1:  // a top height instead of the site index
        s.topHeight = s.siteIndex.value() * s.age.value() / 20.0f;
        s.siteIndex = 0.0f;
        break;
      case 2:  // a site index alone
        s.age = 0.0f;
        s.basalArea = 0.0f;
        break;
      default:
        break;
    }
    stands.push_back(s);
  }
  return stands;
}

const std::vector<Regime> regimes{
    {"two_thinnings", 30.0f, {thinAtHeight(14, 800, 0), thinAtAge(22, 0, 25)}},
    {"percent", 28.0f, {thinPercentAtAge(16, 35)}},
    {"back", 12.0f, {}},
};

struct Files {
  std::string yield;
  std::string summary;
};

Files runWithJobs(const ScratchDirectory& scratch, const std::string& stands,
                  const std::string& regimeFile, int jobs) {
  const std::string tag = std::to_string(jobs);
  const ProgramRun run =
      runProgram(scratch, yieldProgram,
                 {"run", stands, regimeFile, "-o", scratch.path("yield" + tag + ".csv"),
                  "--summary", scratch.path("summary" + tag + ".csv"), "--jobs", tag});
  EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << run.problem << run.err;
  return {fileText(scratch.path("yield" + tag + ".csv")),
          fileText(scratch.path("summary" + tag + ".csv"))};
}

TEST(Jobs, OneThreadAndEightWriteTheSameBytes) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", standListText(manyStands()));
  const std::string regimeFile = scratch.write("regimes.toml", regimeFileText(regimes));
  const Files one = runWithJobs(scratch, stands, regimeFile, 1);
  const Files eight = runWithJobs(scratch, stands, regimeFile, 8);
  EXPECT_GT(one.yield.size(), 300u * 3u * 10u);
  EXPECT_TRUE(one.yield == eight.yield) << "the yield tables differ";
  EXPECT_TRUE(one.summary == eight.summary) << "the summaries differ";
  EXPECT_EQ(std::count(one.summary.begin(), one.summary.end(), '\n'), 1 + 300 * 3);
}

TEST(Jobs, MoreThanTheProcessorsAreCappedAndSaidOnce) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", standListText(manyStands()));
  const std::string regimeFile = scratch.write("regimes.toml", regimeFileText(regimes));
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  const ProgramRun run =
      runProgram(scratch, yieldProgram,
                 {"run", stands, regimeFile, "-o", scratch.path("yield.csv"), "--jobs", "1024"});
  EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << run.problem << run.err;
  const std::string said = "radiata-yield: --jobs 1024 is more than the " +
                           std::to_string(processors) +
                           " processors: " + std::to_string(processors) + " are used\n";
  EXPECT_EQ(run.err.substr(0, said.size()), said);
  EXPECT_EQ(fileText(scratch.path("yield.csv")), runWithJobs(scratch, stands, regimeFile, 1).yield);
}

TEST(Jobs, LongRunsOnEveryThreadStayWithinAFewHundredMegabytes) {
  // 300 stands to age 32767 (about 3 MB of table a run) on as many threads as allowed: every
  // thread holds a few runs' rows at most, where holding every run ahead of the writer would take
  // a gigabyte.
  const ScratchDirectory scratch;
  std::vector<StandEntry> stands;
  for (int i = 0; i < 300; ++i) {
    stands.push_back({"s" + std::to_string(i), static_cast<float>(20 + i % 15),
                      static_cast<float>(5 + i % 10), 0.0f, static_cast<float>(600 + i),
                      static_cast<float>(8 + i % 5)});
  }
  const std::string standFile = scratch.write("stands.csv", standListText(stands));
  const std::string regimeFile =
      scratch.write("regimes.toml", regimeFileText(std::vector<Regime>{{"long", 32767.0f, {}}}));
  const ProgramRun run = runProgram(
      scratch, yieldProgram, {"run", standFile, regimeFile, "-o", "/dev/null", "--jobs", "1024"});
  EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << run.problem << run.err;
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "KiB at the peak";
}

}  // namespace
}  // namespace radiata::testing
