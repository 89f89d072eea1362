// Input that radiata-yield cannot use: one message naming the file and line, exit status 1, and
// the output files left as they were, with nothing of the run beside them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"

namespace radiata::testing {
namespace {

const std::string goodStands =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
    "a,29,12.3,,800,18\n"
    "b,30,,,1500,\n";

const std::string goodRegimes =
    "[[regime]]\n"
    "name = \"A\"\n"
    "end_age_yr = 25\n"
    "[[regime.thinning]]\n"
    "age_yr = 15\n"
    "stocking_sph = 500\n";

// `text` (ASCII) in UTF-16 with its bytes little-endian, after a byte order mark when `marked`.
std::string utf16(const std::string& text, bool marked) {
  std::string encoded = marked ? "\xFF\xFE" : "";
  // The braces make a string of two characters, so 's' becomes 73 00. Parentheses would pick the
  // constructor that takes a count, and give as many zero bytes as the character's code.
  for (const char c : text) encoded += std::string{c, '\0'};
  return encoded;
}

const std::string standHeader = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";

// A regime file whose one thinning has these lines.
std::string regimeWithThinning(const std::string& thinningLines) {
  return "[[regime]]\nname = \"A\"\nend_age_yr = 25\n[[regime.thinning]]\n" + thinningLines;
}

// The key a.a.a… of `parts` parts.
std::string dottedKey(int parts) {
  // The first part is written before the loop, which adds the other parts - 1: three parts give
  // a.a.a, and 50000 give 99999 characters. A count below 1 still gives one part.
  std::string key = "a";
  for (int i = 1; i < parts; ++i) key += ".a";
  return key;
}

// One case of BadInputTest. The cases below are initialised by position, so a field moved or added
// in the middle shifts what their values mean.
struct BadInput {
  // It becomes the end of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  // The files' text; none for a file that is not there, "/" for a directory in its place.
  std::optional<std::string> stands;
  std::optional<std::string> regimes;
  // The message names this file (the stand list, else the regime file) and line (0: none).
  bool inStandList;
  int line;
  // The text after the file and line, without the closing line feed. isMessage compares it whole,
  // so control characters stand here in the escaped form the program prints, such as \x1b.
  std::string what;
};

// GoogleTest finds this function through the argument's namespace and shows the case by its name.
// Without it a failure would show the bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

// Holds when `err` is the one message "radiata-yield: FILE:LINE: WHAT" (a column may follow the
// line, and a message of the whole file has no line).
::testing::AssertionResult isMessage(const std::string& err, const std::string& file, int line,
                                     const std::string& what) {
  std::string where = "radiata-yield: " + file;
  if (line > 0) where += ":" + std::to_string(line);
  const std::string ending = ": " + what + "\n";
  // The size test keeps the start and the ending from sharing characters, and keeps the length
  // taken below from wrapping round below zero.
  bool matches =
      err.starts_with(where) && err.ends_with(ending) && err.size() >= where.size() + ending.size();
  if (matches) {
    // Between the two: nothing, or a column.
    const std::string column = err.substr(where.size(), err.size() - where.size() - ending.size());
    matches = column.empty() || (line > 0 && column.size() > 1 && column[0] == ':' &&
                                 column.find_first_not_of("0123456789", 1) == std::string::npos);
  }
  if (matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the message is\n  " << err << "not\n  " << where
                                       << (line > 0 ? "[:COLUMN]" : "") << ending;
}

// Gives the path for the command line in each case, whether or not something is put there. The
// test for no text has to come first, as the next line reads the optional's value.
std::string placeFile(const ScratchDirectory& scratch, const std::string& name,
                      const std::optional<std::string>& text) {
  if (!text) return scratch.path(name);
  if (*text == "/") return scratch.makeDirectory(name);
  return scratch.write(name, *text);
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, IsReportedAndLeavesTheOutputAsItWas) {
  const BadInput& bad = GetParam();
  const ScratchDirectory scratch;
  const std::string stands = placeFile(scratch, "stands.csv", bad.stands);
  const std::string regimes = placeFile(scratch, "regimes.toml", bad.regimes);
  // Both outputs exist before the run with text that no run would write, so a program that emptied
  // or replaced one before it found the bad input would be caught.
  const std::string yield = scratch.write("yield.csv", "an earlier yield table\n");
  const std::string summary = scratch.write("summary.csv", "an earlier summary\n");
  // Taken once the inputs and earlier outputs are in place, so that the comparison at the end
  // fails both for a file left behind and for one that has gone.
  const std::vector<std::string> namesBefore = scratch.names();

  const ProgramRun run = runProgram(scratch, yieldProgram,
                                    {"run", stands, regimes, "-o", yield, "--summary", summary});
  EXPECT_EQ(run.exitStatus, 1) << run.problem;
  EXPECT_TRUE(isMessage(run.err, bad.inStandList ? stands : regimes, bad.line, bad.what));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fileText(yield), "an earlier yield table\n");
  EXPECT_EQ(fileText(summary), "an earlier summary\n");
  EXPECT_EQ(scratch.names(), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(
        BadInput{"no_stand_list", std::nullopt, goodRegimes, true, 0,
                 "cannot read: No such file or directory"},
        BadInput{"no_regime_file", goodStands, std::nullopt, false, 0,
                 "cannot read: No such file or directory"},
        BadInput{"a_directory_for_a_stand_list", "/", goodRegimes, true, 0,
                 "cannot read: Is a directory"},
        BadInput{"missing_column",
                 "stand_id,site_index_m,age_yr,top_height_m,stocking_sph\na,29,12.3,,800\n",
                 goodRegimes, true, 1, "no column \"ba_m2_ha\""},
        BadInput{"cell_not_a_number",
                 "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                 "a,29,12.3,,800,18\n"
                 "b,30,,,12o0,\n",
                 goodRegimes, true, 3, "stocking_sph: \"12o0\" is not a number"},
        // R's write.table writes row names under a header one field short.
        BadInput{"row_names_under_a_header_one_short",
                 "\"stand_id\"\t\"site_index_m\"\t\"age_yr\"\t\"top_height_m\"\t\"stocking_sph\"\t"
                 "\"ba_m2_ha\"\n\"1\"\t\"a\"\t29\t12.3\tNA\t800\t18\n",
                 goodRegimes, true, 2,
                 "7 fields where the header has 6: is the first a row name, as R's write.table "
                 "writes them? Write the list with row.names = FALSE"},
        BadInput{"extra_field_further_down",
                 "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                 "a,29,12.3,,800,18\nb,29,12.3,,800,18,\n",
                 goodRegimes, true, 3, "7 fields where the header has 6"},
        BadInput{"cell_with_control_characters",
                 standHeader + "a,29,12.3,,8\x1b[2J\x07" + std::string("\0", 1) + "0,18\n",
                 goodRegimes, true, 2, "stocking_sph: \"8\\x1b[2J\\x07\\x000\" is not a number"},
        BadInput{"cell_too_large_for_single_precision", standHeader + "a,29,12.3,,1e400,18\n",
                 goodRegimes, true, 2,
                 "stocking_sph: \"1e400\" is outside the range of single precision"},
        BadInput{"cell_too_small_for_single_precision", standHeader + "a,29,12.3,,800, 1e-50\n",
                 goodRegimes, true, 2,
                 "ba_m2_ha: \" 1e-50\" is outside the range of single precision"},
        BadInput{"regime_number_beyond_single_precision", goodStands,
                 "[[regime]]\nname = \"A\"\nend_age_yr = 1e300\n", false, 3,
                 "end_age_yr: outside the range of single precision"},
        // Past 1 MiB a field is refused rather than read on to the end of the file.
        BadInput{"quote_left_open_in_a_long_file",
                 standHeader + "a,29,12.3,,800,18\n\"b,30,,,1500,\n" +
                     [] {
                       std::string rows;
                       while (rows.size() < (std::size_t{2} << 20)) rows += "c,30,,,1500,\n";
                       return rows;
                     }(),
                 goodRegimes, true, 3,
                 "a quoted field longer than 1 MiB: is its closing quote missing?"},
        BadInput{"line_of_no_line_feed", standHeader + std::string(std::size_t{2} << 20, ','),
                 goodRegimes, true, 2, "a line longer than 1 MiB: at most 1048576 bytes are read"},
        BadInput{"long_cell", standHeader + "a,29,12.3,," + std::string(100, '9') + "x,18\n",
                 goodRegimes, true, 2,
                 "stocking_sph: \"" + std::string(60, '9') + "\u2026\" is not a number"},
        BadInput{"stand_with_no_stocking",
                 "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                 "a,29,12.3,,800,18\n"
                 "b,30,,,,\n",
                 goodRegimes, true, 3, "stand \"b\": no stocking given"},
        BadInput{"decimal_comma_in_quotes", standHeader + "a,\"29,5\",12.3,,800,18\n", goodRegimes,
                 true, 2,
                 "site_index_m: \"29,5\" looks like a number with a decimal comma: write 29.5 "
                 "with a decimal point"},
        BadInput{"decimal_comma_among_semicolons",
                 "stand_id;site_index_m;age_yr;top_height_m;stocking_sph;ba_m2_ha\n"
                 "a;29;12.3;;800;18\n"
                 "b;30;;;1500;2,25\n",
                 goodRegimes, true, 3,
                 "ba_m2_ha: \"2,25\" looks like a number with a decimal comma: write 2.25 with a "
                 "decimal point"},
        BadInput{"utf16_with_a_byte_order_mark", utf16(goodStands, true), goodRegimes, true, 1,
                 "the file is in UTF-16 (or UTF-32): save it as UTF-8"},
        BadInput{"utf16_without_a_byte_order_mark", utf16(goodStands, false), goodRegimes, true, 1,
                 "the file is in UTF-16 (or UTF-32): save it as UTF-8"},
        BadInput{"latin1_in_a_stand_id", goodStands + "caf\xE9,30,,,1500,\n", goodRegimes, true, 4,
                 "the line is not UTF-8 text (byte 4 is 0xE9): save the file as UTF-8"},
        BadInput{"a_utf8_sequence_cut_short", goodStands + "caf\xC3,30,,,1500,\n", goodRegimes,
                 true, 4, "the line is not UTF-8 text (byte 4 is 0xC3): save the file as UTF-8"},
        BadInput{"stand_id_given_again",
                 standHeader + "a,29,12.3,,800,18\n"
                               "\n"
                               "b,30,,,1500,\n"
                               "c,30,,,1500,\n"
                               "d,30,,,1500,\n"
                               "e,30,,,1500,\n"
                               "f,30,,,1500,\n"
                               "b,29,12.3,,800,18\n",
                 goodRegimes, true, 9, "stand id \"b\" is given again (first on line 4)"},
        BadInput{"row_of_empty_cells", goodStands + " ,,, ,,\n", goodRegimes, true, 4,
                 "a row of empty cells"},
        BadInput{"young_stand_with_no_basal_area", goodStands + "c,30,10,,800,\n", goodRegimes,
                 true, 4, "stand \"c\": no basal area given"},
        BadInput{"unknown_key", goodStands, "[[regime]]\nname = \"A\"\nend_age = 25\n", false, 3,
                 "unknown key \"end_age\""},
        BadInput{"key_of_many_parts", goodStands, goodRegimes + dottedKey(50000) + " = 1\n", false,
                 7, "a key of 50000 parts: at most 64 are read"},
        // A carriage return ends a line only before a line feed: on a last line with none it is
        // part of the last cell.
        BadInput{"carriage_return_ending_the_text", goodStands + "c,,20,21.84,1000,25\r",
                 goodRegimes, true, 4, "ba_m2_ha: \"25\\x0d\" is not a number"},
        // Of two unknown keys the first in the file is named, not the first in the alphabet.
        BadInput{"two_unknown_keys_at_the_top", goodStands, "zone = 1\nalpha = 2\n" + goodRegimes,
                 false, 1, "unknown key \"zone\""},
        BadInput{"two_unknown_keys_in_a_regime", goodStands,
                 "[[regime]]\nname = \"A\"\nzone = 1\nend_age_yr = 25\nalpha = 2\n", false, 3,
                 "unknown key \"zone\""},
        BadInput{"no_residual", goodStands, regimeWithThinning("age_yr = 15\n"), false, 4,
                 "regime \"A\": thinning 1: no residual given"},
        BadInput{"two_triggers_in_one_thinning", goodStands,
                 regimeWithThinning("age_yr = 15\ntop_height_m = 20\nstocking_sph = 500\n"), false,
                 6, "regime \"A\": thinning 1: both age_yr and top_height_m given"},
        BadInput{"trigger_past_the_end_age", goodStands,
                 regimeWithThinning("age_yr = 30\nstocking_sph = 500\n"), false, 4,
                 "regime \"A\": thinning 1: age_yr lies past the end age"},
        BadInput{"percentage_above_100", goodStands,
                 regimeWithThinning("top_height_m = 20\nremove_ba_pct = 120\n"), false, 4,
                 "regime \"A\": thinning 1: remove_ba_pct must be from 0 to below 100"},
        BadInput{"percentage_below_0", goodStands,
                 regimeWithThinning("top_height_m = 20\nremove_ba_pct = -5\n"), false, 4,
                 "regime \"A\": thinning 1: remove_ba_pct must be from 0 to below 100"},
        BadInput{"unknown_direction", goodStands,
                 "[[regime]]\nname = \"A\"\nend_age_yr = 25\ndirection = \"backwards\"\n", false, 4,
                 "regime \"A\": direction: \"forward\" or \"back\""},
        BadInput{"unknown_if_passed", goodStands,
                 regimeWithThinning("age_yr = 15\nstocking_sph = 500\nif_passed = \"do\"\n"), false,
                 7, "regime \"A\": thinning 1: if_passed: \"skip\" or \"apply\""},
        BadInput{"thinning_in_a_regime_grown_back", goodStands,
                 "[[regime]]\nname = \"A\"\nend_age_yr = 5\ndirection = \"back\"\n"
                 "[[regime.thinning]]\nage_yr = 4\nstocking_sph = 500\n",
                 false, 1, "regime \"A\": a regime grown back has no thinnings"},
        BadInput{"regime_name_given_again", goodStands,
                 goodRegimes + "\n[[regime]]\nname = \"B\"\nend_age_yr = 30\n" +
                     "\n[[regime]]\nname = \"A\"\nend_age_yr = 30\n",
                 false, 12, "regime \"A\" is given again (first on line 1)"},
        BadInput{"regime_file_in_utf16", goodStands, utf16(goodRegimes, true), false, 1,
                 "the file is in UTF-16 (or UTF-32): save it as UTF-8"}),
    [](const auto& info) { return info.param.name; });

// A percentage below 1 is taken as it is, but likely meant as a fraction: the run says so and goes
// on, its rows those of the same percentage without the warning.
TEST(SmallPercentage, IsWarnedOfAndTheRunGoesOn) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", goodStands);
  const std::string regimes =
      scratch.write("regimes.toml", goodRegimes + "\n[[regime]]\nname = \"B\"\nend_age_yr = 20\n" +
                                        "[[regime.thinning]]\nage_yr = 14\nremove_ba_pct = 30\n"
                                        "[[regime.thinning]]\nage_yr = 16\nremove_ba_pct = 0.3\n");
  const ProgramRun run = runProgram(scratch, yieldProgram, {"run", stands, regimes});
  EXPECT_EQ(run.exitStatus, 0) << run.problem;
  EXPECT_TRUE(isMessage(run.err, regimes, 14,
                        "regime \"B\": thinning 2: remove_ba_pct 0.3 is a percentage: 0.3 % of "
                        "the basal area"));
  // The line feed in front ties the match to the start of a row: stand a, regime B, just after the
  // thinning at age 16, the one warned of.
  EXPECT_NE(run.out.find("\na,B,16,after,"), std::string::npos) << run.out;
}

// A command line it cannot use is bad input too.
TEST(BadCommandLine, ExitsWithStatusOne) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", goodStands);
  const std::string regimes = scratch.write("regimes.toml", goodRegimes);
  // In order: no command, no regime file, a job count of zero, an unknown option, a grid with no
  // site index, a range that starts at 30 and ends at 25, and an unknown command.
  const std::vector<std::vector<std::string>> commandLines{
      {},
      {"run", stands},
      {"run", stands, regimes, "--jobs", "0"},
      {"run", stands, regimes, "--no-such-option"},
      {"grid", "--stocking", "500", regimes},
      {"grid", "--site-index", "30:25:1", "--stocking", "500", regimes},
      {"grow", stands, regimes},
  };
  for (const std::vector<std::string>& arguments : commandLines) {
    std::string shown;
    for (const std::string& argument : arguments) shown += " " + argument;
    const ProgramRun run = runProgram(scratch, yieldProgram, arguments);
    EXPECT_EQ(run.exitStatus, 1) << "radiata-yield" << shown << "\n" << run.problem << run.err;
    // One message, CLI11's too, after the program's name.
    EXPECT_TRUE(run.err.starts_with("radiata-yield: ")) << run.err;
    // The first line feed is the last character, so there is exactly one line. Empty output would
    // pass this check, as find gives npos and size() - 1 wraps to the same value; the check before
    // it rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// An empty file name, as an unset shell variable gives, names no file: it is refused, where the
// stand list's was taken for a grid's and an output's for none.
TEST(BadCommandLine, AnEmptyFileNameIsRefusedByItsPlace) {
  const ScratchDirectory scratch;
  const std::string stands = scratch.write("stands.csv", goodStands);
  const std::string regimes = scratch.write("regimes.toml", goodRegimes);
  // The place is the name the message must give: a file argument by its placeholder in the help,
  // an option by its long name, so that -o is reported as --output. Each case empties one name and
  // keeps the others good.
  const struct {
    std::vector<std::string> arguments;
    std::string place;
  } cases[] = {
      {{"run", "", regimes}, "STANDS.csv"},
      {{"run", stands, ""}, "REGIMES.toml"},
      {{"run", stands, regimes, "-o", ""}, "--output"},
      {{"run", stands, regimes, "--summary", ""}, "--summary"},
      {{"run", stands, regimes, "--plot", ""}, "--plot"},
      {{"grid", "--site-index", "20:21:1", "--stocking", "500", ""}, "REGIMES.toml"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(scratch, yieldProgram, c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.place << run.problem;
    EXPECT_EQ(run.err, "radiata-yield: " + c.place +
                           ": the file name is empty (run with --help for more information)\n");
    // An empty output name must not send the table to standard output, as leaving out -o does.
    EXPECT_EQ(run.out, "") << c.place;
  }
}

}  // namespace
}  // namespace radiata::testing
