// A stand list may name its columns in any order and in any case, carry columns of its own, end its
// lines with CR LF, separate its fields with semicolons or tabs, quote its fields and leave blanks
// around its numbers and names, and give a value not given as an empty cell, NA, NaN, a zero or a
// value below zero: each of these lists grows the same stands, as does a list read from a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>

#include "tests/batch/programs.h"
#include "tests/support/program_run.h"

namespace radiata::testing {
namespace {

const std::string regimeFile =
    "[[regime]]\nname = \"R\"\nend_age_yr = 18\n"
    "[[regime.thinning]]\ntop_height_m = 20\nremove_ba_pct = 30\n";

const std::string plainList =
    "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
    "a,29,12.3,,800,18\n"
    "b,30,,,1500,\n"
    "c,,20,21.84,1000,25\n";

struct StandListForm {
  const char* name;
  std::string text;
};

void PrintTo(const StandListForm& form, std::ostream* out) { *out << form.name; }

class StandListFormTest : public ::testing::TestWithParam<StandListForm> {};

TEST_P(StandListFormTest, GrowsTheSameStands) {
  const ScratchDirectory scratch;
  const std::string regimes = scratch.write("regimes.toml", regimeFile);
  const ProgramRun plain =
      runProgram(scratch, yieldProgram, {"run", scratch.write("plain.csv", plainList), regimes});
  const ProgramRun form = runProgram(scratch, yieldProgram,
                                     {"run", scratch.write("form.csv", GetParam().text), regimes});
  ASSERT_EQ(plain.exitStatus, 0) << plain.problem << plain.err;
  EXPECT_EQ(form.exitStatus, 0) << form.problem << form.err;
  EXPECT_EQ(form.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StandListFormTest,
    ::testing::Values(
        StandListForm{"columns_in_another_order_and_one_more",
                      "ba_m2_ha,stocking_sph,forest,top_height_m,age_yr,site_index_m,stand_id\n"
                      "18,800,north,,12.3,29,a\n"
                      ",1500,north,,,30,b\n"
                      "25,1000,south,21.84,20,,c\n"},
        StandListForm{"cr_lf_line_ends",
                      "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\r\n"
                      "a,29,12.3,,800,18\r\n"
                      "b,30,,,1500,\r\n"
                      "c,,20,21.84,1000,25\r\n"},
        StandListForm{"quotes_and_blanks",
                      "\"stand_id\",site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                      "\"a\", 29 ,12.3,\"\",800 , 18\n"
                      "\"b\",30,,,\"1500\",\n"
                      "c,,20,21.84,1000,25\n"},
        StandListForm{"zero_and_below_for_not_given",
                      "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                      "a,29,12.3,0,800,18\n"
                      "b,30,-1,0,1500,-5\n"
                      "c,0,20,21.84,1000,25\n"},
        StandListForm{"na_and_nan_for_not_given",
                      "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                      "a,29,12.3,NA,800,18\n"
                      "b,30,na,\" NaN \",1500,nan\n"
                      "c,NAN,20,21.84,1000,25\n"},
        StandListForm{"header_names_in_any_case_with_blanks",
                      "Stand_ID, site_index_m ,AGE_YR,Top_Height_M,stocking_sph,\"BA_m2_ha \"\n"
                      "a,29,12.3,,800,18\n"
                      "b,30,,,1500,\n"
                      "c,,20,21.84,1000,25\n"},
        StandListForm{"semicolons_and_a_quoted_semicolon",
                      "stand_id;site_index_m;age_yr;top_height_m;stocking_sph;ba_m2_ha;note\n"
                      "a;29;12.3;;800;18;\"one; two\"\n"
                      "b;30;;;1500;;a,b\n"
                      "c;;20;21.84;1000;25;\n"},
        StandListForm{"utf8_byte_order_mark", "\xEF\xBB\xBF" + plainList},
        StandListForm{"byte_order_mark_before_a_quoted_header_of_semicolons",
                      "\xEF\xBB\xBF\"stand_id\";site_index_m;age_yr;top_height_m;stocking_sph;"
                      "ba_m2_ha\n"
                      "a;29;12.3;;800;18\n"
                      "b;30;;;1500;\n"
                      "c;;20;21.84;1000;25\n"},
        StandListForm{"tabs",
                      "stand_id\tsite_index_m\tage_yr\ttop_height_m\tstocking_sph\tba_m2_ha\n"
                      "a\t29\t12.3\t\t800\t18\n"
                      "b\t30\t\t\t1500\t\n"
                      "c\t\t20\t21.84\t1000\t25\n"}),
    [](const auto& info) { return info.param.name; });

// --delimiter names the separator instead of the header: the list is read with it, or, when its
// header does not split on it, refused.
TEST(StandListDelimiter, IsUsedInPlaceOfTheHeaders) {
  const ScratchDirectory scratch;
  const std::string regimes = scratch.write("regimes.toml", regimeFile);
  const ProgramRun plain =
      runProgram(scratch, yieldProgram, {"run", scratch.write("plain.csv", plainList), regimes});
  ASSERT_EQ(plain.exitStatus, 0) << plain.problem << plain.err;
  std::string semicolons = plainList, tabs = plainList;
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  std::replace(tabs.begin(), tabs.end(), ',', '\t');
  const std::string semicolonList = scratch.write("semicolons.csv", semicolons);
  const std::string tabList = scratch.write("tabs.csv", tabs);
  for (const auto& [list, delimiter] : {std::pair{semicolonList, ";"}, std::pair{tabList, "tab"}}) {
    const ProgramRun run =
        runProgram(scratch, yieldProgram, {"run", "--delimiter", delimiter, list, regimes});
    EXPECT_EQ(run.exitStatus, 0) << delimiter << ": " << run.problem << run.err;
    EXPECT_EQ(run.out, plain.out) << delimiter;
  }
  const ProgramRun wrong =
      runProgram(scratch, yieldProgram, {"run", "--delimiter", ",", semicolonList, regimes});
  EXPECT_EQ(wrong.exitStatus, 1) << wrong.problem;
  EXPECT_EQ(wrong.err, "radiata-yield: " + semicolonList + ":1: no column \"stand_id\"\n");
  const ProgramRun unknown =
      runProgram(scratch, yieldProgram, {"run", "--delimiter", "|", semicolonList, regimes});
  EXPECT_EQ(unknown.exitStatus, 1) << unknown.problem;
  EXPECT_EQ(unknown.out, "");
}

// A stand list that can be read only once, from a pipe, grows the same stands as the file.
TEST(StandListFromAPipe, GrowsTheSameStands) {
  const ScratchDirectory scratch;
  const std::string regimes = scratch.write("regimes.toml", regimeFile);
  const ProgramRun plain =
      runProgram(scratch, yieldProgram, {"run", scratch.write("plain.csv", plainList), regimes});
  const std::string fifo = scratch.path("stands.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The writer opens the pipe once the program opens it for reading, writes the list and ends it.
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < plainList.size();) {
      const ssize_t n = write(fd, plainList.data() + done, plainList.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  });
  const ProgramRun piped = runProgram(scratch, yieldProgram, {"run", fifo, regimes});
  // Had the program never opened the pipe, the writer would wait for a reader: this is one.
  const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (release >= 0) close(release);
  ASSERT_EQ(plain.exitStatus, 0) << plain.problem << plain.err;
  EXPECT_EQ(piped.exitStatus, 0) << piped.problem << piped.err;
  EXPECT_EQ(piped.out, plain.out);
}

}  // namespace
}  // namespace radiata::testing
