// An output that is the same file as an input, or as another output, is refused before anything
// is written, by whatever name, link or path it is reached; `-` is standard input for the stand
// list and standard output for the yield table and summary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/batch/started_program.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

// Two kinds of stand: a has age, stocking and basal area, b only a site index and stocking. The
// text ends with a line feed, so that a test can append a further record to it.
const std::string stands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
    "a,29,12.3,,800,18\n"
    "b,30,,,1500,\n";
const std::string regimes = "[[regime]]\nname = \"A\"\nend_age_yr = 22\n";

// The stand list and regime file, each reached by other names too, and an earlier yield table.
void placeInputs(const ScratchDirectory& scratch) {
  // The symbolic links hold bare names, which resolve against the directory the link is in. The
  // directory sub has to exist for ./sub/../stands.csv to be found.
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  scratch.write("old.csv", "an earlier yield table\n");
  scratch.makeDirectory("sub");
  std::filesystem::create_symlink("stands.csv", scratch.path("link.csv"));
  std::filesystem::create_symlink("old.csv", scratch.path("old-link.csv"));
  std::filesystem::create_hard_link(scratch.path("stands.csv"), scratch.path("hard.csv"));
  std::filesystem::create_hard_link(scratch.path("regimes.toml"), scratch.path("regimes.svg"));
}

// One command line that must be refused. The message is compared with the whole of standard error,
// so a second line of output would fail the case too.
struct Clash {
  const char* name;
  std::vector<std::string> arguments;  // run in the directory of the inputs
  std::string message;                 // after "radiata-yield: "
  bool standsOnInput = false;          // the stand list's file is standard input
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const Clash& clash, std::ostream* out) { *out << clash.name; }

class ClashTest : public ::testing::TestWithParam<Clash> {};

TEST_P(ClashTest, IsRefusedAndChangesNothing) {
  const Clash& clash = GetParam();
  // The program's output and errors go to a directory of their own, so that the files catching
  // them do not count as changes to the one compared before and after.
  const ScratchDirectory scratch, streams;
  placeInputs(scratch);
  const auto before = contentsOf(scratch);

  ProgramStart start;
  start.arguments = clash.arguments;
  start.directory = scratch.path("");
  start.output = streams.path("out");
  start.errors = streams.path("err");
  // The argument is then only `-`, so the clash has to be found from the open file and not from a
  // name on the command line.
  if (clash.standsOnInput) start.input = scratch.path("stands.csv");
  EXPECT_EQ(runToEnd(start), exitedWith(1));
  EXPECT_EQ(fileText(streams.path("err")), "radiata-yield: " + clash.message + "\n");
  EXPECT_EQ(fileText(streams.path("out")), "");
  EXPECT_EQ(contentsOf(scratch), before);
}

// The function at the end makes each name part of a test's name, such as
// Outputs/ClashTest.IsRefusedAndChangesNothing/through_a_hard_link, so names must be unique and
// hold only letters, digits and underscores. In the case of a new file, y.csv does not exist yet,
// so there is no file on disk to compare the two names by.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ClashTest,
    ::testing::Values(
        Clash{"yield_table_named_as_the_stand_list",
              {"run", "stands.csv", "regimes.toml", "-o", "stands.csv"},
              "-o stands.csv is the stand list stands.csv"},
        Clash{"summary_by_a_path_of_its_own",
              {"run", "stands.csv", "regimes.toml", "--summary", "./sub/../stands.csv"},
              "--summary ./sub/../stands.csv is the stand list stands.csv"},
        Clash{"through_a_symbolic_link",
              {"run", "stands.csv", "regimes.toml", "-o", "link.csv"},
              "-o link.csv is the stand list stands.csv"},
        Clash{"through_a_hard_link",
              {"run", "stands.csv", "regimes.toml", "--summary", "hard.csv"},
              "--summary hard.csv is the stand list stands.csv"},
        Clash{"the_stand_list_given_by_a_link",
              {"run", "link.csv", "regimes.toml", "-o", "./stands.csv"},
              "-o ./stands.csv is the stand list link.csv"},
        Clash{"the_regime_file",
              {"run", "stands.csv", "regimes.toml", "-o", "out.csv", "--summary", "regimes.toml"},
              "--summary regimes.toml is the regime file regimes.toml"},
        Clash{"a_plot_linked_to_the_regime_file",
              {"run", "stands.csv", "regimes.toml", "--plot", "regimes.svg"},
              "--plot regimes.svg is the regime file regimes.toml"},
        Clash{"the_regime_file_of_a_grid",
              {"grid", "--site-index", "25:30:5", "--stocking", "500", "regimes.toml", "-o",
               "./regimes.toml"},
              "-o ./regimes.toml is the regime file regimes.toml"},
        Clash{"the_stand_list_on_standard_input",
              {"run", "-", "regimes.toml", "-o", "stands.csv"},
              "-o stands.csv is the stand list on standard input",
              true},
        Clash{"two_outputs_by_two_names_of_a_new_file",
              {"run", "stands.csv", "regimes.toml", "-o", "y.csv", "--summary", "./y.csv"},
              "--summary ./y.csv is the same file as -o y.csv"},
        Clash{"two_outputs_by_a_link_to_an_old_file",
              {"run", "stands.csv", "regimes.toml", "-o", "old-link.csv", "--summary", "old.csv"},
              "--summary old.csv is the same file as -o old-link.csv"},
        Clash{"summary_and_yield_table_on_standard_output",
              {"run", "stands.csv", "regimes.toml", "--summary", "-"},
              "--summary - is standard output, where the yield table goes too"},
        Clash{"both_inputs_on_standard_input",
              {"run", "-", "-"},
              "the stand list and the regime file cannot both be standard input",
              true}),
    [](const auto& info) { return info.param.name; });

// What a run writes to its outputs and its standard output.
struct Written {
  std::string ending;
  std::string out;
  // This and the summary stay empty when the run left no such file.
  std::string yield;
  std::string summary;
};

// Collects the outputs of one run and then removes them, so that runs sharing a scratch directory
// cannot read each other's results. Only y.csv and s.csv are collected, so the arguments must use
// those names for output files.
Written runIn(const ScratchDirectory& scratch, std::vector<std::string> arguments,
              const std::string& input = "/dev/null") {
  const ScratchDirectory temporary;
  const std::string out = scratch.path("standard-output");
  Written written;
  // The values are given by position: arguments, directory, input, output, errors, environment.
  // The temporary folder is new for each run, so anything found in it afterwards was left by this
  // run.
  written.ending = runToEnd({std::move(arguments),
                             scratch.path(""),
                             input,
                             out,
                             "/dev/null",
                             {"TMPDIR=" + temporary.path("")}});
  written.out = fileText(out);
  std::filesystem::remove(out);
  // A missing file is no error here: its text stays empty, and remove() merely returns false.
  for (auto [file, text] : {std::pair{"y.csv", &written.yield}, {"s.csv", &written.summary}}) {
    if (std::filesystem::exists(scratch.path(file))) *text = fileText(scratch.path(file));
    std::filesystem::remove(scratch.path(file));
  }
  // Checked after failed runs as well as successful ones.
  EXPECT_TRUE(temporary.names().empty()) << "a file left in the temporary folder";
  return written;
}

TEST(Dash, IsStandardInputForTheStandListAndStandardOutputForAnOutput) {
  const ScratchDirectory scratch;
  placeInputs(scratch);
  // The reference for the rest of the test: both outputs written to named files, nothing read from
  // or written to a standard stream.
  const Written plain =
      runIn(scratch, {"run", "stands.csv", "regimes.toml", "-o", "y.csv", "--summary", "s.csv"});
  ASSERT_EQ(plain.ending, exitedWith(0));
  // Two empty tables would compare equal below, so the reference must hold something.
  ASSERT_NE(plain.yield, "");

  // The stand list from a pipe, as `cat stands.csv | radiata-yield run - ...` gives it.
  const std::string pipe = scratch.path("stands.fifo");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe to write blocks until a reader opens it, so the writer needs a thread of its
  // own while runIn starts the program. Unlike a file, the pipe gives its bytes only once and
  // cannot be rewound.
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << stands; });
  const Written standsOnInput = runIn(scratch, {"run", "-", "regimes.toml", "-o", "-"}, pipe);
  writer.join();
  EXPECT_EQ(standsOnInput.ending, exitedWith(0));
  EXPECT_EQ(standsOnInput.out, plain.yield);

  // Here `-` for the summary is accepted, because -o sends the yield table elsewhere; without -o
  // the same option is one of the refused clashes.
  const Written summaryOnOutput =
      runIn(scratch, {"run", "-", "regimes.toml", "-o", "y.csv", "--summary", "-"},
            scratch.path("stands.csv"));
  EXPECT_EQ(summaryOnOutput.ending, exitedWith(0));
  EXPECT_EQ(summaryOnOutput.yield, plain.yield);
  EXPECT_EQ(summaryOnOutput.out, plain.summary);

  // A stand list on standard input that cannot be grown: its copy goes too.
  const Written badStands = runIn(scratch, {"run", "-", "regimes.toml", "-o", "y.csv"},
                                  scratch.write("bad.csv", stands + "c,30,,,,\n"));
  EXPECT_EQ(badStands.ending, exitedWith(1));
  // Stands a and b are the same good records as before; c, which has no stocking, is enough to
  // leave no yield table at all.
  EXPECT_EQ(badStands.yield, "");

  // With no -o the yield table goes to standard output, so it is compared with the table the first
  // run wrote to y.csv.
  const Written regimesOnInput =
      runIn(scratch, {"run", "stands.csv", "-"}, scratch.path("regimes.toml"));
  EXPECT_EQ(regimesOnInput.ending, exitedWith(0));
  EXPECT_EQ(regimesOnInput.out, plain.yield);
}

}  // namespace
}  // namespace radiata::testing
