// A stand list may name its columns in any order, carry columns of its own, end its lines with
// CR LF, quote its fields and leave blanks around its numbers, and give a value not given as an
// empty cell, a zero or a value below zero: each of these lists grows the same stands, as does a
// list read from a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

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
                      "c,0,20,21.84,1000,25\n"}),
    [](const auto& info) { return info.param.name; });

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
