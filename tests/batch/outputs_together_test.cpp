// A run's outputs are put in place together once all of them are written and the plot drawn: a
// plot that cannot be drawn leaves the yield table, summary and plot of an earlier run as they
// were, with nothing beside them and nothing left in the temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/batch/started_program.h"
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
  if (failed.gnuplot) {
    const std::string gnuplot = tools.write("gnuplot", failed.gnuplot);
    std::filesystem::permissions(gnuplot, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
  }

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
    ::testing::Values(FailedPlot{"no_gnuplot", "plot.png", nullptr,
                                 "there is no gnuplot on the PATH"},
                      FailedPlot{"gnuplot_fails", "plot.svg", "#!/bin/sh\nexit 3\n",
                                 "gnuplot failed (exit status 3)"},
                      FailedPlot{"gnuplot_killed", "plot.svg", "#!/bin/sh\nkill -9 $$\n",
                                 "gnuplot ended by signal 9"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
