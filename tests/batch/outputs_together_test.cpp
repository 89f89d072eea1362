// A run's outputs are put in place together once all of them are written and the plot drawn: a
// plot that cannot be drawn, or drawn whole, or written whole, leaves the yield table, summary and
// plot of an earlier run as they were, with nothing beside them and nothing left in the temporary
// folder; and gnuplot gets none of the program's open files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/own_mounts.h"
#include "tests/batch/programs.h"
#include "tests/batch/started_program.h"
#include "tests/batch/waiting_gnuplot.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

const std::string stands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\na,30,,,1000,\nb,25,,,800,\n";
const std::string regimes = "[[regime]]\nname = \"short\"\nend_age_yr = 20\n";

struct FailedPlot {
  const char* name;
  const char* plot;     // the plot's file name
  const char* gnuplot;  // the script run as gnuplot; none: no gnuplot on the PATH
  const char* reason;   // what the message says after the plot's path
};

void PrintTo(const FailedPlot& failed, std::ostream* out) { *out << failed.name; }

class FailedPlotTest : public ::testing::TestWithParam<FailedPlot> {};

TEST_P(FailedPlotTest, ChangesNoOutputAndLeavesNothing) {
  const FailedPlot& failed = GetParam();
  const ScratchDirectory scratch, temporary, tools;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  scratch.write("yield.csv", "an earlier yield table\n");
  scratch.write("summary.csv", "an earlier summary\n");
  scratch.write(failed.plot, "an earlier plot\n");
  const auto before = contentsOf(scratch);
  if (failed.gnuplot) writeTool(tools, "gnuplot", failed.gnuplot);

  ProgramStart start;
  start.arguments = {"run",       "stands.csv",  "regimes.toml", "-o",        "yield.csv",
                     "--summary", "summary.csv", "--plot",       failed.plot, "--jobs",
                     "2"};
  start.directory = scratch.path("");
  start.errors = temporary.path("errors.txt");
  // Only the tools folder is searched, so that the machine's own gnuplot is never found.
  start.environment = {"TMPDIR=" + temporary.path(""), "PATH=" + tools.path("")};
  StartedProgram program(start);

  EXPECT_EQ(endingOf(program.waitFor(std::chrono::seconds(60))), exitedWith(1));
  EXPECT_EQ(fileText(temporary.path("errors.txt")), std::string("radiata-yield: ") + failed.plot +
                                                        ": no plot drawn: " + failed.reason + "\n");
  EXPECT_EQ(contentsOf(scratch), before);
  EXPECT_EQ(temporary.names(), std::vector<std::string>{"errors.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Plots, FailedPlotTest,
    ::testing::Values(
        FailedPlot{"no_gnuplot", "plot.png", nullptr, "there is no gnuplot on the PATH"},
        FailedPlot{"gnuplot_fails", "plot.svg", "#!/bin/sh\nexit 3\n",
                   "gnuplot failed (exit status 3)"},
        FailedPlot{"gnuplot_killed", "plot.svg", "#!/bin/sh\nkill -9 $$\n",
                   "gnuplot ended by signal 9"},
        FailedPlot{"nothing_drawn", "plot.svg", "#!/bin/sh\nexit 0\n", "gnuplot wrote nothing"},
        FailedPlot{"part_of_an_svg", "plot.svg", "#!/bin/sh\nprintf '<svg>\\n<g>\\n'\n",
                   "gnuplot wrote part of the image"},
        FailedPlot{"part_of_a_png", "plot.png", "#!/bin/sh\nprintf '\\211PNG\\r\\n'\n",
                   "gnuplot wrote part of the image"}),
    [](const auto& info) { return info.param.name; });

// gnuplot here is the waiting one (tests/batch/waiting_gnuplot.h), so that its open
// descriptors can be seen while it draws.
TEST(Gnuplot, HasNoDescriptorOfTheProgramButItsStandardThree) {
  const ScratchDirectory scratch, temporary, tools;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  const std::string pidFile = writeWaitingGnuplot(tools);
  ProgramStart start;
  start.arguments = {"run",       "stands.csv",  "regimes.toml", "-o",      "yield.csv",
                     "--summary", "summary.csv", "--plot",       "plot.svg"};
  start.directory = scratch.path("");
  start.environment = {"TMPDIR=" + temporary.path(""), pathWithToolsFirst(tools)};
  StartedProgram program(start);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(std::filesystem::exists(pidFile)) << "gnuplot not started within a minute";
  const pid_t gnuplotPid = std::stoi(fileText(pidFile));
  // Once the script has become sleep, which has only the descriptors it was started with.
  const std::string process = "/proc/" + std::to_string(gnuplotPid);
  while (fileText(process + "/comm") != "sleep\n" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // sleep opens files of its own for a moment as it starts (its locale's), so the descriptors are
  // looked at until only those it was given are left: one of the program's would stay for good.
  const std::vector<std::string> standardThree{"0", "1", "2"};
  std::vector<std::string> descriptors;
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    descriptors.clear();
    for (const auto& entry : std::filesystem::directory_iterator(process + "/fd")) {
      descriptors.push_back(entry.path().filename().string());
    }
    std::sort(descriptors.begin(), descriptors.end());
    if (descriptors == standardThree) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < settled);
  EXPECT_EQ(descriptors, standardThree);

  // gnuplot killed: the run fails and puts no output in place.
  kill(gnuplotPid, SIGKILL);
  EXPECT_EQ(endingOf(program.waitFor(std::chrono::seconds(60))), exitedWith(1));
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"regimes.toml", "stands.csv"}));
}

// The plot's file may hold no more than a few kilobytes (a file size limit stands in for a full
// disk): the write that fails is the run's failure, with the plot's path and the reason.
TEST(Gnuplot, AnImageThatCannotBeWrittenWholeFailsTheRun) {
  const ScratchDirectory scratch;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  scratch.write("plot.png", "an earlier plot\n");
  const auto before = contentsOf(scratch);
  // The yield table goes to /dev/null, which takes any size.
  const ProgramRun run =
      runProgram(scratch, "/bin/sh",
                 {"-c", "ulimit -f 8 && trap '' XFSZ && cd \"$1\" && shift && exec \"$@\"", "sh",
                  scratch.path(""), yieldProgram, "run", "stands.csv", "regimes.toml", "-o",
                  "/dev/null", "--plot", "plot.png"});
  EXPECT_EQ(run.exitStatus, 1) << run.problem;
  EXPECT_EQ(run.err, "radiata-yield: plot.png: cannot write: File too large\n");
  EXPECT_EQ(contentsOf(scratch), before);
}

// The plot's data, in the temporary folder, on a file system of one page that fills while it is
// written (mounted in a mount namespace of the run's own; mounting needs root, and elsewhere the
// case is skipped): the run fails naming the data's file and the reason, changes no output and
// leaves the temporary folder empty.
TEST(PlotData, AFullTemporaryFolderFailsTheRunNamingTheDataFile) {
  const ScratchDirectory scratch, temporary;
  std::string many = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < 6; ++i) many += "s" + std::to_string(i) + ",30,,,1000,\n";
  scratch.write("stands.csv", many);
  scratch.write("regimes.toml",
                "[[regime]]\nname = \"a\"\nend_age_yr = 60\n[[regime]]\nname = \"b\"\n"
                "end_age_yr = 60\n");
  scratch.write("yield.csv", "an earlier yield table\n");
  scratch.write("plot.svg", "an earlier plot\n");
  const auto before = contentsOf(scratch);
  const std::optional<ProgramRun> ran = runWithOwnMounts(
      scratch,
      "mount -t tmpfs -o size=4k tmpfs \"$1\" && cd \"$2\" && TMPDIR=\"$1\" \"$3\" run "
      "stands.csv regimes.toml -o yield.csv --plot plot.svg && exit 0; status=$?; ls -A \"$1\"; "
      "exit $status",
      {temporary.path(""), scratch.path(""), yieldProgram});
  if (!ran) GTEST_SKIP() << "no mount namespace may be made here (not root)";
  const ProgramRun& run = *ran;
  EXPECT_EQ(run.exitStatus, 1) << run.problem;
  const std::string start = "radiata-yield: " + temporary.path(".radiata-yield-plot.dat.");
  EXPECT_TRUE(run.err.starts_with(start)) << run.err;
  EXPECT_TRUE(run.err.ends_with(": cannot write: No space left on device\n")) << run.err;
  EXPECT_EQ(run.out, "") << "left in the temporary folder";
  EXPECT_EQ(contentsOf(scratch), before);
}

// Another run holds the lock on the outputs' directory while it puts its outputs in place: this
// run writes its outputs but puts none in place until the lock is given back.
TEST(OutputLock, RunsPutTheirOutputsInPlaceOneAfterTheOther) {
  const ScratchDirectory scratch, temporary;
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  scratch.write("yield.csv", "an earlier yield table\n");
  scratch.write("summary.csv", "an earlier summary\n");
  const int directory = ::open(scratch.path("").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  ASSERT_EQ(::flock(directory, LOCK_EX), 0);

  ProgramStart start;
  start.arguments = {"run",       "stands.csv", "regimes.toml", "-o",
                     "yield.csv", "--summary",  "summary.csv"};
  start.directory = scratch.path("");
  start.environment = {"TMPDIR=" + temporary.path("")};
  StartedProgram program(start);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(fileText(scratch.path("yield.csv")), "an earlier yield table\n");
  EXPECT_EQ(fileText(scratch.path("summary.csv")), "an earlier summary\n");

  ::close(directory);  // the lock given back
  EXPECT_EQ(endingOf(program.waitFor(std::chrono::seconds(60))), exitedWith(0));
  EXPECT_TRUE(fileText(scratch.path("yield.csv")).starts_with("stand_id,regime,age_yr,"));
  EXPECT_TRUE(fileText(scratch.path("summary.csv")).starts_with("stand_id,regime,"));
  EXPECT_EQ(scratch.names(),
            (std::vector<std::string>{"regimes.toml", "stands.csv", "summary.csv", "yield.csv"}));
}

// Pairs of runs started together on the same outputs, each from a stand list of its own: the
// yield table and the summary found after each pair come from one run, whichever it was.
TEST(OutputLock, TwoRunsOnTheSameOutputsLeaveTheFilesOfOne) {
  const ScratchDirectory scratch, temporary;
  std::string north = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  std::string south = north;
  for (int i = 0; i < 200; ++i) {
    north += "north" + std::to_string(i) + ",30,,,1000,\n";
    south += "south" + std::to_string(i) + ",25,,,800,\n";
  }
  scratch.write("north.csv", north);
  scratch.write("south.csv", south);
  scratch.write("regimes.toml", regimes);
  const auto from = [](const std::string& table) { return table.substr(table.find('\n') + 1, 5); };
  for (int pair = 0; pair < 20; ++pair) {
    std::vector<std::unique_ptr<StartedProgram>> runs;
    for (const char* stands : {"north.csv", "south.csv"}) {
      ProgramStart start;
      start.arguments = {"run",       stands,      "regimes.toml", "-o",
                         "yield.csv", "--summary", "summary.csv"};
      start.directory = scratch.path("");
      start.environment = {"TMPDIR=" + temporary.path("")};
      runs.push_back(std::make_unique<StartedProgram>(start));
    }
    for (const auto& run : runs) {
      ASSERT_EQ(endingOf(run->waitFor(std::chrono::seconds(60))), exitedWith(0)) << pair;
    }
    const std::string yield = fileText(scratch.path("yield.csv"));
    const std::string summary = fileText(scratch.path("summary.csv"));
    EXPECT_EQ(from(yield), from(summary)) << "pair " << pair;
  }
}

}  // namespace
}  // namespace radiata::testing
