// The yield table as CSV: the columns by name, one line per row with every number the shortest
// text that reads back as the same single-precision value, and an empty field for a value a row
// does not have.
#include "yield_csv/yield_csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace radiata::testing {
namespace {

// Fixes the exact text of the yield CSV: both header lines, whole rows, the quoting of names and
// the form of numbers. Rows are built by hand and passed to appendYieldRow, which adds to the
// string it is given, so each check starts from an empty one. csvField and shortestText are also
// checked on their own, the latter by parsing its text back.
TEST(YieldCsv, HeaderNamesEveryColumnWithItsUnit) {
  EXPECT_EQ(yieldHeader(),
            "stand_id,regime,age_yr,row,top_height_m,stocking_sph,ba_m2_ha,mean_dbh_cm,"
            "volume_m3_ha,removed_stocking_sph,removed_ba_m2_ha,removed_mean_dbh_cm,"
            "removed_volume_m3_ha,total_production_m3_ha,mai_m3_ha_yr,pai_m3_ha_yr,caution\n");
  EXPECT_EQ(summaryHeader(),
            "stand_id,regime,status,end_age_yr,volume_m3_ha,total_production_m3_ha,"
            "removed_volume_m3_ha,max_mai_m3_ha_yr,max_mai_age_yr,mai_culminated,start_age_yr,"
            "start_top_height_m,site_index_m,estimated,thinnings_done,notes\n");
}

TEST(YieldCsv, RowsLeaveEmptyWhatTheyDoNotHave) {
  struct Case {
    const char* name;
    YieldRow row;
    const char* line;
  };
  // The braces fill YieldRow by position. A row without RemovedValues leaves all four removed
  // fields empty, hence the five commas in a row in the first line. A thinning that removes no
  // tree still writes 0 for stocking, basal area and volume, and leaves only the mean diameter
  // empty.
  const Case cases[] = {
      {"first age: no removal, no PAI",
       {12.0f,
        RowKind::start,
        17.025434f,
        802.3336f,
        17.019556f,
        16.434324f,
        103.21812f,
        std::nullopt,
        103.21812f,
        8.60151f,
        std::nullopt,
        {}},
       "s,r,12,start,17.025434,802.3336,17.019556,16.434324,103.21812,,,,,103.21812,8.60151,,\n"},
      {"a thinning",
       {15.0f,
        RowKind::after,
        21.840471f,
        500.0f,
        19.85509f,
        22.485687f,
        148.02284f,
        RemovedValues{276.0f, 7.0f, 17.9f, 51.0f},
        199.25305f,
        13.283537f,
        34.670563f,
        {}},
       "s,r,15,after,21.840471,500,19.85509,22.485687,148.02284,276,7,17.9,51,199.25305,"
       "13.283537,34.670563,\n"},
      {"a thinning that removes no tree",
       {21.0f, RowKind::after, 23.035248f, 989.51013f, 27.67812f, 18.871803f, 214.39903f,
        RemovedValues{0.0f, 0.0f, std::nullopt, 0.0f}, 214.39903f, 10.209477f, 29.167755f,
        Caution{true, true, false}},
       "s,r,21,after,23.035248,989.51013,27.67812,18.871803,214.39903,0,0,,0,214.39903,"
       "10.209477,29.167755,dense;old\n"},
  };
  for (const Case& c : cases) {
    std::string line;
    appendYieldRow(line, "s", "r", c.row);
    EXPECT_EQ(line, c.line) << c.name;
  }
}

TEST(YieldCsv, NamesWithCommasOrQuotesAreQuoted) {
  std::string line;
  appendYieldRow(line, "block 7, \"north\"", "thin,late",
                 {20.0f,
                  RowKind::grow,
                  21.84f,
                  1000.0f,
                  25.0f,
                  17.841248f,
                  185.23128f,
                  std::nullopt,
                  185.23128f,
                  9.261564f,
                  29.167755f,
                  {}});
  // The names hold commas themselves, so the line is cut at the age field, \",20,\", which leaves
  // just the two quoted names. Quotes inside a name are doubled.
  EXPECT_EQ(line.substr(0, line.find(",20,")), "\"block 7, \"\"north\"\"\",\"thin,late\"");
  EXPECT_EQ(csvField("plain"), "plain");
  // A line break alone also forces quotes, since a bare one would end the CSV record.
  EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

TEST(ShortestText, ReadsBackAsTheSameValue) {
  // The list includes the largest finite float, 3.4028235e38, and the smallest positive one,
  // 1.4e-45.
  for (const float value :
       {17.51862f, 800.0f, 0.1f, 12.3f, 1e10f, 3.4028235e38f, 1.4e-45f, -0.04f, 776.2393f, 0.0f}) {
    const std::string text = shortestText(value);
    // from_chars leaves its target untouched when it fails, so the start value must not be one of
    // those tested; with 0 a failed parse of \"0\" would pass.
    float back = -1.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    // Parsing stops quietly at the first character that does not fit, so the end pointer is what
    // shows that the whole text was read.
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
  }
  EXPECT_EQ(shortestText(17.51862f), "17.51862");
  EXPECT_EQ(shortestText(800.0f), "800");
}

}  // namespace
}  // namespace radiata::testing
