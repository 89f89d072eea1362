// A run stopped by SIGINT, SIGTERM or SIGHUP, while its stands are grown or while gnuplot draws,
// ends by that signal and leaves nothing of itself: no temporary file beside its outputs or in the
// temporary folder, no gnuplot, and the outputs of an earlier run as they were.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/started_program.h"
#include "tests/batch/waiting_gnuplot.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

using std::chrono::seconds;

// Each stand grows for tens of milliseconds to this end age, so that the run goes on for seconds
// after its first rows are written however fast the machine.
const std::string longRegime = "[[regime]]\nname = \"long\"\nend_age_yr = 32767\n";

std::string standList(int count) {
  std::string text = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < count; ++i) text += "s" + std::to_string(i) + ",30,,,1000,\n";
  return text;
}

// The earlier run's outputs.
void placeEarlierOutputs(const ScratchDirectory& scratch) {
  scratch.write("yield.csv", "an earlier yield table\n");
  scratch.write("summary.csv", "an earlier summary\n");
  scratch.write("plot.svg", "<svg>an earlier plot</svg>\n");
}

const std::vector<std::string> outputs{"-o",          "yield.csv", "--summary",
                                       "summary.csv", "--plot",    "plot.svg"};

// Waits until `ready` holds, for a minute at most; whether it did.
template <class Condition>
bool waitUntil(Condition ready) {
  const auto deadline = std::chrono::steady_clock::now() + seconds(60);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct Stop {
  const char* name;
  int signal;
  const char* jobs;
  bool standsOnInput;  // the stand list is standard input, copied to the temporary folder
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class StopWhileGrowingTest : public ::testing::TestWithParam<Stop> {};

TEST_P(StopWhileGrowingTest, EndsByTheSignalAndLeavesNothing) {
  const Stop& stop = GetParam();
  const ScratchDirectory scratch, temporary;
  const std::string stands = scratch.write("stands.csv", standList(300));
  scratch.write("regimes.toml", longRegime);
  placeEarlierOutputs(scratch);
  const auto before = contentsOf(scratch);

  ProgramStart start;
  start.arguments = {"run", stop.standsOnInput ? "-" : "stands.csv", "regimes.toml", "--jobs",
                     stop.jobs};
  start.arguments.insert(start.arguments.end(), outputs.begin(), outputs.end());
  start.directory = scratch.path("");
  if (stop.standsOnInput) start.input = stands;
  start.environment = {"TMPDIR=" + temporary.path("")};
  StartedProgram program(start);

  // Stopped once the yield table's rows are being written.
  const bool growing = waitUntil([&] {
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path(""))) {
      const std::string name = entry.path().filename().string();
      std::error_code gone;
      if (name.starts_with(".yield.csv.") && name.ends_with(".tmp") &&
          std::filesystem::file_size(entry.path(), gone) > 0) {
        return true;
      }
    }
    return false;
  });
  ASSERT_TRUE(growing) << "no rows written within a minute";
  ASSERT_EQ(kill(program.pid(), stop.signal), 0);

  EXPECT_EQ(endingOf(program.waitFor(seconds(60))), endedBy(stop.signal));
  EXPECT_EQ(contentsOf(scratch), before);
  EXPECT_EQ(temporary.names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, StopWhileGrowingTest,
                         ::testing::Values(Stop{"interrupt_on_three_threads", SIGINT, "3", false},
                                           Stop{"terminate_with_the_stand_list_on_standard_input",
                                                SIGTERM, "1", true}),
                         [](const auto& info) { return info.param.name; });

// gnuplot here is the waiting one (tests/batch/waiting_gnuplot.h).
TEST(StopWhileDrawing, EndsGnuplotAndLeavesNothing) {
  const ScratchDirectory scratch, temporary, tools;
  scratch.write("stands.csv", standList(2));
  scratch.write("regimes.toml", "[[regime]]\nname = \"short\"\nend_age_yr = 20\n");
  placeEarlierOutputs(scratch);
  const auto before = contentsOf(scratch);
  const std::string pidFile = writeWaitingGnuplot(tools);

  ProgramStart start;
  start.arguments = {"run", "stands.csv", "regimes.toml"};
  start.arguments.insert(start.arguments.end(), outputs.begin(), outputs.end());
  start.directory = scratch.path("");
  start.environment = {"TMPDIR=" + temporary.path(""), pathWithToolsFirst(tools)};
  StartedProgram program(start);

  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(pidFile); }))
      << "gnuplot not started within a minute";
  const pid_t gnuplotPid = std::stoi(fileText(pidFile));
  ASSERT_EQ(kill(program.pid(), SIGHUP), 0);

  EXPECT_EQ(endingOf(program.waitFor(seconds(60))), endedBy(SIGHUP));
  // gnuplot was ended and waited for before the program ended.
  EXPECT_EQ(kill(gnuplotPid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_EQ(contentsOf(scratch), before);
  EXPECT_EQ(temporary.names(), std::vector<std::string>{});
  kill(gnuplotPid, SIGKILL);  // should the test have failed
}

}  // namespace
}  // namespace radiata::testing
