// The grid's options: what a range and a list give, and what is refused with its message. No two
// of a grid's stands have one site index and stocking, so that no stand id comes twice.
#include "batch/stand_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yield_table/input_error.h"

namespace radiata::testing {
namespace {

// The stocking changes fastest: both stockings of one site index come before the next site index.
// From 20 to 21 by 0.5 gives 20, 20.5 and 21, both ends included, so two stockings make six
// stands. The blank after the comma leaves no trace in the ids.
TEST(StandGrid, GivesEachSiteIndexOfTheRangeWithEachStocking) {
  const StandGrid grid = standGrid("20:21:0.5", "500, 1200");
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < standCount(grid); ++i) ids.push_back(gridStand(grid, i).id);
  EXPECT_EQ(ids, (std::vector<std::string>{"si20_n500", "si20_n1200", "si20.5_n500", "si20.5_n1200",
                                           "si21_n500", "si21_n1200"}));
}

// The two cases of near-equal values rest on float spacing. Near 20 neighbouring floats are about
// 0.0000019 apart, so 20.000001 and 20.000002 both round to the same one; near 500 they are about
// 0.00003 apart, so 500.00001 becomes 500.
TEST(StandGrid, RefusesWhatIsNoRangeOrListOrWouldGiveAStandTwice) {
  const struct {
    const char* siteIndexes;
    const char* stockings;
    const char* message;
  } cases[] = {
      {"20:30", "500", "--site-index: \"20:30\": give FROM:TO:STEP"},
      {"30:20:1", "500", "--site-index: \"30:20:1\": TO is below FROM"},
      {"20:30:0", "500", "--site-index: \"20:30:0\": \"0\" is not above zero"},
      {"nan:30:1", "500", "--site-index: \"nan:30:1\": \"nan\" is not a number"},
      {"20:1e39:1", "500",
       "--site-index: \"20:1e39:1\": \"1e39\" is outside the range of single "
       "precision"},
      {"1:100000:0.001", "500", "--site-index: \"1:100000:0.001\": more than 10000 site indexes"},
      {"20:20.00001:0.000001", "500",
       "--site-index: \"20:20.00001:0.000001\": \"0.000001\" gives site index 20.000002 twice: "
       "single precision holds no finer step there"},
      {"20:21:1", "500,,600", "--stocking: \"500,,600\": \"\" is not a number"},
      {"20:21:1", "-5", "--stocking: \"-5\": \"-5\" is not above zero"},
      {"20:21:1", "500,800,500", "--stocking: \"500,800,500\": \"500\" gives stocking 500 twice"},
      {"20:21:1", "500, 500.00001",
       "--stocking: \"500, 500.00001\": \"500.00001\" gives stocking 500 twice"},
  };
  for (const auto& c : cases) {
    try {
      standGrid(c.siteIndexes, c.stockings);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run; an exception of another type is not caught here and fails the test.
      ADD_FAILURE() << c.message << ": not refused";
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace radiata::testing
