// However many threads grow the stands, radiata-yield writes the same bytes.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ordered_runs/available_processors.h"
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

// The first `count` processors of those this test may run on, as taskset's list ("0,3").
std::string firstProcessors(int count) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
  std::string list;
  for (int cpu = 0; cpu < CPU_SETSIZE && count > 0; ++cpu) {
    if (!CPU_ISSET(cpu, &set)) continue;
    list += (list.empty() ? "" : ",") + std::to_string(cpu);
    --count;
  }
  return list;
}

// Run on one processor, then on two, as taskset (or a batch scheduler) leaves a run: more jobs
// than those are capped and said once, and the default is as many as there are.
TEST(Jobs, MoreThanTheProcessorsTheRunMayUseAreCappedAndSaidOnce) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", standListText(manyStands()));
  const std::string regimeFile = scratch.write("regimes.toml", regimeFileText(regimes));
  const std::string alone = runWithJobs(scratch, stands, regimeFile, 1).yield;
  const struct {
    int processors;
    const char* said;
  } cases[] = {
      {1, "radiata-yield: --jobs 1024 is more than the 1 processor this run may use: 1 is used\n"},
      {2,
       "radiata-yield: --jobs 1024 is more than the 2 processors this run may use: all are "
       "used\n"},
  };
  for (const auto& c : cases) {
    if (availableProcessors() < static_cast<unsigned>(c.processors)) continue;
    const std::string processors = firstProcessors(c.processors);
    const ProgramRun run = runProgram(scratch, "/usr/bin/taskset",
                                      {"-c", processors, yieldProgram, "run", stands, regimeFile,
                                       "-o", scratch.path("yield.csv"), "--jobs", "1024"});
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << run.problem << run.err;
    EXPECT_EQ(run.err.substr(0, std::string(c.said).size()), c.said);
    EXPECT_EQ(run.err.find("is more than the", run.err.find("is more than the") + 1),
              std::string::npos)
        << run.err;  // once
    EXPECT_EQ(fileText(scratch.path("yield.csv")), alone);
    const ProgramRun help =
        runProgram(scratch, "/usr/bin/taskset", {"-c", processors, yieldProgram, "run", "--help"});
    EXPECT_NE(help.out.find("[1 - 1024]=" + std::to_string(c.processors) + "\n"), std::string::npos)
        << help.out;
  }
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
