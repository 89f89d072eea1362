// The plot: a line per run for a few runs and a band per regime for more, the quantiles the bands
// are drawn from, the dashed pieces where a row has a caution, and the drawn file itself.
#include "batch/plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/batch/input_files.h"
#include "tests/batch/programs.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace radiata::testing {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(Quantile, InterpolatesBetweenTheNearestRanks) {
  struct Case {
    std::vector<float> sorted;
    double p;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{{1, 2, 3, 4, 5}, 0.1, 1.4},
                                         {{1, 2, 3, 4, 5}, 0.5, 3.0},
                                         {{1, 2, 3, 4, 5}, 0.9, 4.6},
                                         {{1, 2, 3, 4, 5}, 0.0, 1.0},
                                         {{1, 2, 3, 4, 5}, 1.0, 5.0},
                                         {{7}, 0.1, 7.0},
                                         {{7}, 0.9, 7.0},
                                         {{10, 20}, 0.1, 11.0},
                                         {{10, 20}, 0.5, 15.0},
                                         {{1, 1, 1, 10}, 0.5, 1.0},
                                         {{1, 1, 1, 10}, 0.9, 7.3}}) {
    EXPECT_NEAR(quantileOfSorted(c.sorted, c.p), c.expected, 1e-9)
        << c.sorted.size() << " values, p " << c.p;
  }
  // A spread takes its values in any order.
  ValueSpread spread;
  for (float value : {5.0f, 1.0f, 4.0f, 2.0f, 3.0f}) spread.add(value);
  EXPECT_NEAR(spread.quantile(0.1), 1.4, 1e-9);
  EXPECT_NEAR(spread.quantile(0.9), 4.6, 1e-9);
}

TEST(Quantile, ASpreadPastItsExactLimitStaysWithinItsPrecisionInAnyOrder) {
  // Zeros for a twentieth of the stands, and volumes from 50 to 1,550 m³/ha for the others.
  const auto valueOf = [](std::size_t i) {
    return i % 20 == 0 ? 0.0f
                       : static_cast<float>(50.0 + 1500.0 * std::fmod(i * 0.6180339887, 1.0));
  };
  for (const std::size_t count :
       {ValueSpread::exactLimit, ValueSpread::exactLimit + 1, std::size_t{20000}}) {
    std::vector<float> values;
    ValueSpread ascending, strided;
    for (std::size_t i = 0; i < count; ++i) values.push_back(valueOf(i));
    std::vector<float> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (float value : sorted) ascending.add(value);
    // Every value once, in an order far from sorted.
    for (std::size_t i = 0; i < count; ++i) strided.add(values[(i * 7919) % count]);
    ASSERT_EQ(ascending.count(), count);
    for (const double p : {0.1, 0.5, 0.9}) {
      const double exact = quantileOfSorted(sorted, p);
      EXPECT_EQ(ascending.quantile(p), strided.quantile(p)) << count << " values, p " << p;
      if (count <= ValueSpread::exactLimit) {
        EXPECT_EQ(ascending.quantile(p), exact) << count << " values, p " << p;
      } else {
        EXPECT_NEAR(ascending.quantile(p), exact, exact * ValueSpread::relativePrecision * 1.0001)
            << count << " values, p " << p;
        EXPECT_NE(ascending.quantile(p), exact) << "still exact past the limit, p " << p;
      }
    }
    EXPECT_EQ(ascending.quantile(0.02), 0.0) << "the zeros come back as they are";
  }
}

// Points at ages 1, 2, ... with volume 10 × age and MAI 10; 'c' in `cautions` marks a caution.
std::vector<PlotPoint> pointsOf(const std::string& cautions) {
  std::vector<PlotPoint> points;
  for (std::size_t i = 0; i < cautions.size(); ++i) {
    const auto age = static_cast<float>(i + 1);
    points.push_back({age, RowKind::grow, 10.0f * age, 10.0f, cautions[i] == 'c'});
  }
  return points;
}

TEST(LinePieces, ASegmentIsDashedWhenEitherEndHasACaution) {
  struct Case {
    std::string cautions;
    std::vector<LinePiece> pieces;
  };
  for (const Case& c : std::vector<Case>{
           {"", {}},
           {".", {{0, 0, false}}},
           {"c", {{0, 0, true}}},
           {"....", {{0, 3, false}}},
           {"cccc", {{0, 3, true}}},
           {"c...", {{0, 1, true}, {1, 3, false}}},
           {"...c", {{0, 2, false}, {2, 3, true}}},
           {".c..", {{0, 2, true}, {2, 3, false}}},
           // A solid segment between two cautions is a piece of its own.
           {"c..c", {{0, 1, true}, {1, 2, false}, {2, 3, true}}},
           {"c.c", {{0, 2, true}}},
       }) {
    EXPECT_EQ(linePieces(pointsOf(c.cautions)), c.pieces) << '"' << c.cautions << '"';
  }
}

struct DrawnPlot {
  std::string data;
  std::string script;
};

// The plot of `stands` stands under `regimes`, each run with the same points.
DrawnPlot plotOf(std::size_t stands, const std::vector<std::string>& regimes,
                 const std::vector<PlotPoint>& points) {
  std::ostringstream data;
  YieldPlot plot(data, stands, regimes);
  for (std::size_t s = 0; s < stands; ++s) {
    for (std::size_t r = 0; r < regimes.size(); ++r) {
      plot.addRun("s" + std::to_string(s), r, points);
    }
  }
  plot.finish();
  return {data.str(), plot.script(PlotFormat::png, "plot.dat", "plot.png")};
}

TEST(PlotScript, AFewRunsAreLinesAndMoreAreBandsEachWithTitleAndLabels) {
  const std::vector<PlotPoint> points = pointsOf("....");
  struct Case {
    std::size_t stands;
    std::vector<std::string> regimes;
    bool bands;
    std::string title;
  };
  for (const Case& c : std::vector<Case>{
           {3,
            {"a", "b", "c", "d"},
            false,
            "'Volume and mean annual increment: 3 stands under 4 regimes'"},
           {12, {"a"}, false, "'Volume and mean annual increment: 12 stands under 1 regime'"},
           {13, {"a"}, true, "'Volume and mean annual increment: 13 stands under 1 regime: "},
           {1,
            {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"},
            true,
            "'Volume and mean annual increment: 1 stand under 13 regimes: "}}) {
    const DrawnPlot plot = plotOf(c.stands, c.regimes, points);
    const std::size_t runs = c.stands * c.regimes.size();
    const std::size_t panels = c.bands ? 2 * c.regimes.size() : 2;
    SCOPED_TRACE(std::to_string(runs) + " runs");
    EXPECT_NE(plot.script.find("set multiplot title " + c.title), std::string::npos) << plot.script;
    EXPECT_EQ(occurrences(plot.script, "set xlabel 'Age (years)'"), panels);
    EXPECT_EQ(occurrences(plot.script, "set ylabel 'Volume (m³/ha)'"), panels / 2);
    EXPECT_EQ(occurrences(plot.script, "set ylabel 'MAI (m³/ha/yr)'"), panels / 2);
    if (c.bands) {
      // A panel of volume and one of MAI per regime, each with its band and its median.
      EXPECT_EQ(occurrences(plot.script, "with filledcurves"), panels);
      EXPECT_EQ(occurrences(plot.script, ": median'"), c.regimes.size());
      EXPECT_EQ(occurrences(plot.script, "set title '" + c.regimes.back() + ": volume'"), 1u);
      // A block per regime for the band, one for the median: the lines of the runs are not there.
      EXPECT_EQ(occurrences(plot.data, "\n\n\n"), 2 * c.regimes.size());
    } else {
      // A solid line per run in each panel, each with its own legend entry and colour.
      EXPECT_EQ(occurrences(plot.script, "with filledcurves"), 0u);
      EXPECT_EQ(occurrences(plot.script, "with lines dashtype 1 linewidth 1.5 linecolor"),
                2 * runs);
      EXPECT_EQ(occurrences(plot.script, "NaN with lines"), runs);
      EXPECT_NE(plot.script.find("title 's" + std::to_string(c.stands - 1) + " / " +
                                 c.regimes.back() + "'"),
                std::string::npos);
      EXPECT_EQ(occurrences(plot.data, "\n\n\n"), runs);
    }
  }
}

TEST(PlotScript, ALineIsDashedWhereARowHasACaution) {
  const DrawnPlot plot = plotOf(1, {"plain"}, pointsOf("...c."));
  // The solid piece to the row before the caution, the dashed piece from there to the end.
  EXPECT_EQ(plot.data,
            "1 10 10\n2 20 10\n3 30 10\n\n\n"
            "3 30 10\n4 40 10\n5 50 10\n\n\n");
  for (const char* column : {"1:2", "1:3"}) {
    EXPECT_NE(plot.script.find("'plot.dat' index 0 using " + std::string(column) +
                               " with lines dashtype 1 linewidth 1.5 linecolor rgb '#1f77b4'"),
              std::string::npos)
        << plot.script;
    EXPECT_NE(plot.script.find("'plot.dat' index 1 using " + std::string(column) +
                               " with lines dashtype 2 linewidth 1.5 linecolor rgb '#1f77b4'"),
              std::string::npos);
  }
  // The legend tells what the dashes mean, once.
  EXPECT_EQ(occurrences(plot.script, "dashtype 2 linewidth 1.5 title 'dashed: caution"), 1u);

  // With no caution there is neither a dashed piece nor its legend entry.
  const DrawnPlot solid = plotOf(1, {"plain"}, pointsOf("....."));
  EXPECT_EQ(occurrences(solid.script, "dashtype 2"), 0u);
}

TEST(PlotScript, TheBandsAreTheQuantilesOfTheStandsAfterEachThinning) {
  // 13 stands under one regime. At age 10, stand i has a volume of 10 (i + 1) and an MAI of i + 1,
  // and the first seven a caution; at 11 a thinning, whose `before` row the bands leave out,
  // leaves i + 1 and an MAI of 2 (i + 1); at 12, six stands have a caution: not more than half.
  std::ostringstream data;
  YieldPlot plot(data, 13, {"thinned"});
  ASSERT_TRUE(plot.bands());
  for (int i = 0; i < 13; ++i) {
    const auto n = static_cast<float>(i + 1);
    const std::vector<PlotPoint> points{{10.0f, RowKind::grow, 10 * n, n, i < 7},
                                        {11.0f, RowKind::before, 1000.0f, 100.0f, true},
                                        {11.0f, RowKind::after, n, 2 * n, false},
                                        {12.0f, RowKind::grow, 2 * n, 3 * n, i < 6}};
    plot.addRun("s" + std::to_string(i), 0, points);
  }
  plot.finish();
  EXPECT_EQ(data.str(),
            // The band: age, volume's 10th and 90th percentiles, MAI's.
            "10 22 118 2.2 11.8\n"
            "11 2.2 11.8 4.4 23.6\n"
            "12 4.4 23.6 6.6 35.4\n\n\n"
            // The median: solid from 11 to 12, dashed from 10, where most stands have a caution.
            "11 7 14\n12 14 21\n\n\n"
            "10 70 7\n11 7 14\n\n\n");
  const std::string script = plot.script(PlotFormat::svg, "plot.dat", "plot.svg");
  EXPECT_NE(script.find("'plot.dat' index 0 using 1:2:3 with filledcurves"), std::string::npos)
      << script;
  EXPECT_NE(script.find("'plot.dat' index 0 using 1:4:5 with filledcurves"), std::string::npos);
  EXPECT_NE(script.find("'plot.dat' index 2 using 1:3 with lines dashtype 2 linewidth 2 "
                        "linecolor rgb '#1f77b4'"),
            std::string::npos);
  EXPECT_NE(script.find("title 'dashed: most stands with a caution'"), std::string::npos);
}

// The regime file of the end-to-end runs: four regimes, one unthinned and three thinned.
const std::string fourRegimes =
    "[[regime]]\nname = \"unthinned\"\nend_age_yr = 30\n"
    "\n[[regime]]\nname = \"thinned\"\nend_age_yr = 30\n"
    "[[regime.thinning]]\ntop_height_m = 12\nstocking_sph = 500\n"
    "\n[[regime]]\nname = \"early\"\nend_age_yr = 30\n"
    "[[regime.thinning]]\nage_yr = 10\nstocking_sph = 400\n"
    "\n[[regime]]\nname = \"late\"\nend_age_yr = 30\n"
    "[[regime.thinning]]\nage_yr = 20\nremove_ba_pct = 30\n";

std::string standsText(int count) {
  std::string text = "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n";
  for (int i = 0; i < count; ++i) {
    text += "s" + std::to_string(i) + ',' + std::to_string(22 + i % 10) + ',' +
            std::to_string(5 + i % 5) + ",," + std::to_string(600 + 50 * i) + ",10\n";
  }
  return text;
}

TEST(PlotFile, AnEstateIsDrawnAsACompletePngAndAFewRunsAsAnSvg) {
  const ScratchDirectory scratch;
  const std::string regimes = scratch.write("regimes.toml", fourRegimes);

  // 5 stands × 4 regimes: the bands.
  const ProgramRun estate =
      runProgram(scratch, yieldProgram,
                 {"run", scratch.write("estate.csv", standsText(5)), regimes, "-o",
                  scratch.path("y.csv"), "--plot", scratch.path("estate.png")});
  ASSERT_EQ(estate.exitStatus, 0) << estate.problem << estate.err;
  const std::string png = fileText(scratch.path("estate.png"));
  ASSERT_GT(png.size(), 20u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The last chunk: an empty IEND with its check value.
  EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));

  // 3 stands × 4 regimes: a line each, the title and the legend in the drawing.
  const ProgramRun few = runProgram(scratch, yieldProgram,
                                    {"run", scratch.write("few.csv", standsText(3)), regimes, "-o",
                                     scratch.path("y.csv"), "--plot", scratch.path("few.svg")});
  ASSERT_EQ(few.exitStatus, 0) << few.problem << few.err;
  const std::string svg = fileText(scratch.path("few.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Volume and mean annual increment: 3 stands under 4 regimes"),
            std::string::npos);
  EXPECT_NE(svg.find("s2 / late"), std::string::npos);
  EXPECT_NE(svg.rfind("</svg>"), std::string::npos);

  // A name is drawn as it is written: its quotes, backslashes (a last one too) and braces are no
  // markup of the drawing's.
  const ProgramRun named =
      runProgram(scratch, yieldProgram,
                 {"run",
                  scratch.write("named.csv",
                                "stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
                                "O'Brien's {x}^2_y C:\\stands\\,25,6,,700,10\n"),
                  regimes, "-o", scratch.path("y.csv"), "--plot", scratch.path("named.svg")});
  ASSERT_EQ(named.exitStatus, 0) << named.problem << named.err;
  EXPECT_NE(fileText(scratch.path("named.svg")).find("O'Brien's {x}^2_y C:\\stands\\ / late"),
            std::string::npos);
}

}  // namespace
}  // namespace radiata::testing
