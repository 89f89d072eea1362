// An output that is the same file as an input, or as another output, is refused before anything
// is written, by whatever name, link or path it is reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/batch/started_program.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

const std::string stands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
    "a,29,12.3,,800,18\n"
    "b,30,,,1500,\n";
const std::string regimes = "[[regime]]\nname = \"A\"\nend_age_yr = 22\n";

// The stand list and regime file, each reached by other names too, and an earlier yield table.
void placeInputs(const ScratchDirectory& scratch) {
  scratch.write("stands.csv", stands);
  scratch.write("regimes.toml", regimes);
  scratch.write("old.csv", "an earlier yield table\n");
  scratch.makeDirectory("sub");
  std::filesystem::create_symlink("stands.csv", scratch.path("link.csv"));
  std::filesystem::create_symlink("old.csv", scratch.path("old-link.csv"));
  std::filesystem::create_hard_link(scratch.path("stands.csv"), scratch.path("hard.csv"));
  std::filesystem::create_hard_link(scratch.path("regimes.toml"), scratch.path("regimes.svg"));
}

struct Clash {
  const char* name;
  std::vector<std::string> arguments;  // run in the directory of the inputs
  std::string message;                 // after "radiata-yield: "
};

void PrintTo(const Clash& clash, std::ostream* out) { *out << clash.name; }

class ClashTest : public ::testing::TestWithParam<Clash> {};

TEST_P(ClashTest, IsRefusedAndChangesNothing) {
  const Clash& clash = GetParam();
  const ScratchDirectory scratch, streams;
  placeInputs(scratch);
  const auto before = contentsOf(scratch);

  ProgramStart start;
  start.arguments = clash.arguments;
  start.directory = scratch.path("");
  start.output = streams.path("out");
  start.errors = streams.path("err");
  EXPECT_EQ(runToEnd(start), exitedWith(1));
  EXPECT_EQ(fileText(streams.path("err")), "radiata-yield: " + clash.message + "\n");
  EXPECT_EQ(fileText(streams.path("out")), "");
  EXPECT_EQ(contentsOf(scratch), before);
}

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
        Clash{"two_outputs_by_two_names_of_a_new_file",
              {"run", "stands.csv", "regimes.toml", "-o", "y.csv", "--summary", "./y.csv"},
              "--summary ./y.csv is the same file as -o y.csv"},
        Clash{"two_outputs_by_a_link_to_an_old_file",
              {"run", "stands.csv", "regimes.toml", "-o", "old-link.csv", "--summary", "old.csv"},
              "--summary old.csv is the same file as -o old-link.csv"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace radiata::testing
