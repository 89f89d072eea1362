// Long runs, checked by their properties rather than row by row: a young stand grown to the last
// age the step target can hold, an old stand run back to age 1, and a hundred simulations in one
// run. Rows are compared with the stand's height curve and with its projection worked out in
// closed form from the growth modes, in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dialogue_run.h"
#include "tests/support/transcript.h"

namespace radiata::testing {
namespace {

struct DialogueOutput {
  std::vector<std::string> lines;  // without their CR LF
  std::string output;
  int exitStatus;
};

DialogueOutput runOn(const std::string& input) {
  DialogueRun dialogue = runDialogueOn(input);
  DialogueOutput run;
  run.exitStatus = dialogue.exitStatus;
  run.output = std::move(dialogue.output);
  std::size_t start = 0;
  for (std::size_t end; (end = run.output.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    run.lines.push_back(run.output.substr(start, end - start));
  }
  return run;
}

// A table row as printed: the age in its field of three ("%" and all digits beyond 999), and the
// five values in theirs.
struct Row {
  std::string line;
  int age;
  std::string ageField;
  double topHeight, stocking, basalArea, meanDbh, volume;
};

const std::regex rowPattern(
    R"(^ ( {0,2}\d{1,3}|%\d{4,5})      ( {0,2}\d{1,3}\.\d)      ( {0,4}\d{1,5})      )"
    R"(( {0,2}\d{1,3}\.\d)      ( {0,2}\d{1,3}\.\d)      ( {0,4}\d{1,5})$)");

std::vector<Row> rowsOf(const DialogueOutput& run) {
  std::vector<Row> rows;
  std::smatch m;
  for (const std::string& line : run.lines) {
    if (!std::regex_match(line, m, rowPattern)) continue;
    const std::string age = m[1];
    rows.push_back({line, std::stoi(age[0] == '%' ? age.substr(1) : age), age, std::stod(m[2]),
                    std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
  }
  return rows;
}

std::string ageFieldOf(int age) {
  std::ostringstream field;
  if (age <= 999) {
    field.width(3);
    field << age;
  } else {
    field << '%' << age;
  }
  return field.str();
}

// The growth model in closed form: the height curve, and the stand after n years (negative for
// years back) from its growth modes, which each year multiply by their own factor.
constexpr double heightExp = 0.41272, heightAsym = 5.09773, ageShift = -2.5793;
constexpr double fwdExp[] = {0.48283, -0.15956, 0.23154};
constexpr double backExp[] = {2.0711223, -0.62996737, -1.1619201};
constexpr double eigC[3][2] = {{1, 0.00185668}, {1.85401, 1}, {-0.889958, -9.08079E-4}};
constexpr double eigD[3][2] = {
    {1.0034542, -0.0018630933}, {-1.8604141, 1.0034542}, {0.89134268, -7.4685914E-4}};
constexpr double stockingExp = -0.52458, stockingShift = 5.63633;
constexpr double lambda[] = {-0.451290, -0.00155348};

double siteRate(double siteIndex) {
  return -std::log(1 - std::pow(siteIndex, heightExp) / heightAsym) / (20 - ageShift);
}

double curveHeight(double siteIndex, double age) {
  const double q =
      std::pow(1 - std::pow(siteIndex, heightExp) / heightAsym, (age - ageShift) / (20 - ageShift));
  return std::pow((1 - q) * heightAsym, 1 / heightExp);
}

struct Stand {
  double basalArea, stocking, topHeight;
};

Stand projected(double siteIndex, Stand s, int years) {
  const double rate = siteRate(siteIndex);
  const double x[3] = {std::pow(s.basalArea, fwdExp[0]) * std::pow(s.stocking, fwdExp[1]) *
                           std::pow(s.topHeight, fwdExp[2]),
                       std::pow(s.stocking, stockingExp) - stockingShift,
                       std::pow(s.topHeight, heightExp) - heightAsym};
  double y[3] = {0, 0, x[2] * std::exp(-rate * years)};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) y[k] += eigC[i][k] * x[i];
    y[k] *= std::exp(lambda[k] * rate * years);
  }
  double moved[2] = {0, 0};
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 3; ++k) moved[j] += eigD[k][j] * y[k];
  }
  return {std::pow(moved[0], backExp[0]) * std::pow(moved[1] + stockingShift, backExp[1]) *
              std::pow(y[2] + heightAsym, backExp[2]),
          std::pow(moved[1] + stockingShift, 1 / stockingExp),
          std::pow(y[2] + heightAsym, 1 / heightExp)};
}

double meanDbh(double basalArea, double stocking) {
  return std::sqrt(basalArea / (3.14159 * stocking)) * 200;
}

// Each printed value rounds the stand's own to the field's decimals.
void expectTopHeightsOnTheCurve(const std::vector<Row>& rows, double siteIndex) {
  for (const Row& row : rows) {
    EXPECT_NEAR(row.topHeight, curveHeight(siteIndex, row.age), 0.051) << "age " << row.age;
  }
}

TEST(LongRun, ForwardToAge32767ThenTheDefaultTargetLeavesTheWholeNumberRange) {
  const DialogueOutput run = runOn("29,10,0\n800\n18\n32767\nn\n");
  const std::vector<Row> rows = rowsOf(run);

  ASSERT_EQ(rows.size(), 32767u - 10 + 1) << "one row per age from 10 to 32767";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].age, static_cast<int>(10 + i));
    ASSERT_EQ(rows[i].ageField, ageFieldOf(rows[i].age));
  }
  // Age 10: top height 13.70726, 800 sph, 18 sq m / ha; mean dbh sqrt(18 / (3.14159 · 800)) · 200
  // = 16.93 and volume ((0.160008 / sqrt(800) + 0.276295) · 13.70726 + 1.26446) · 18 = 92.3.
  EXPECT_EQ(rows.front().line, "  10       13.7        800       18.0       16.9         92");
  // At the base age the top height is the site index.
  EXPECT_EQ(rows[20 - 10].topHeight, 29.0);
  expectTopHeightsOnTheCurve(rows, 29);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_LE(rows[i].stocking, rows[i - 1].stocking) << "age " << rows[i].age;
    ASSERT_GE(rows[i].topHeight, rows[i - 1].topHeight) << "age " << rows[i].age;
  }
  // Close to the growth modes' projection a few decades on, and at the end: the height at its
  // asymptote, 51.75 m, and the stand all but gone.
  for (int age : {20, 40, 100}) {
    const Stand s = projected(29, {18, 800, 13.70726}, age - 10);
    const Row& row = rows[static_cast<std::size_t>(age - 10)];
    EXPECT_NEAR(row.basalArea, s.basalArea, 0.05 + s.basalArea * 1e-4) << "age " << age;
    EXPECT_NEAR(row.stocking, s.stocking, 0.5 + s.stocking * 1e-4) << "age " << age;
  }
  const Stand last = projected(29, {18, 800, 13.70726}, 32767 - 10);
  const Row& end = rows.back();
  EXPECT_EQ(end.topHeight, 51.8);
  EXPECT_EQ(end.stocking, 0);
  EXPECT_EQ(end.basalArea, 0);
  EXPECT_EQ(end.volume, 0);
  EXPECT_NEAR(end.meanDbh, meanDbh(last.basalArea, last.stocking), 0.2);

  // At age 32767 the default target, age + 1, is beyond the 16-bit range.
  const std::size_t n = run.lines.size();
  EXPECT_EQ(run.lines[n - 3], rows.back().line);
  EXPECT_EQ(run.lines[n - 2], "Value out of range (error 6 at line 490 )");
  EXPECT_EQ(run.lines[n - 1], "Do you want to try another simulation? ");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(LongRun, BackwardToAgeOneFromAnOldStand) {
  // A dense old stand, whose fast growth mode is strong enough that going back it does not drive
  // the basal-area component below zero before age 1.
  const DialogueOutput run = runOn("29,60,0\n400\n120\n1\ns\nn\n");
  const std::vector<Row> rows = rowsOf(run);

  ASSERT_EQ(rows.size(), 60u) << "the first row and one row per age from 59 down to 1";
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].age, static_cast<int>(60 - i));
  expectTopHeightsOnTheCurve(rows, 29);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_GE(rows[i].stocking, rows[i - 1].stocking) << "going back, stocking rises";
    ASSERT_LT(rows[i].topHeight, rows[i - 1].topHeight) << "and top height falls";
  }
  const Stand atOne = projected(29, {120, 400, curveHeight(29, 60)}, -59);
  EXPECT_EQ(rows.back().topHeight, 1.3);  // ((1 − q) · A)^(1 / c) at age 1: 1.2865 m
  EXPECT_NEAR(rows.back().stocking, atOne.stocking, atOne.stocking * 2e-3);
  EXPECT_NEAR(rows.back().basalArea, atOne.basalArea, atOne.basalArea * 2e-3 + 0.05);
  // The run ends at its target and the prompt follows; no failure.
  EXPECT_EQ(run.output.find("Value out of range"), std::string::npos);
  const std::size_t n = run.lines.size();
  EXPECT_EQ(run.lines[n - 2], "Next age, Thin, Header or Stop ...? ");
}

TEST(LongRun, AHundredSimulationsInOneRun) {
  // Every other simulation fails; none leaves anything behind for the next one, and the banner
  // is printed once.
  const std::string stand =
      "Enter site index and initial age and top height. If one of\r\n"
      "these values is not known enter a 0 and it will be estimated\r\n"
      "from the other two:\r\n"
      "Site index, age, top height? \r\n"
      "The estimated top height is 13.70726  m.\r\n"
      "Starting stocking (sph)? \r\n"
      "Starting basal area (sq m / ha)? \r\n"
      "\r\n"
      "When prompted, enter an age to advance the simulation to\r\n"
      "that age, T for doing a thinning, H to redisplay the header,\r\n"
      "or S to stop.  An empty <ENTER> advances by one year.\r\n"
      "'Growing' backwards in time is allowed.\r\n";
  const std::string table =
      "\r\n"
      " AGE     TOP HEIGHT  STOCKING  BASAL AREA  MEAN DBH    VOLUME\r\n"
      "(yrs)       (m)       (sph)   (sq m / ha)    (cm)   (cu m / ha)\r\n"
      "  10       13.7        800       18.0       16.9         92\r\n";
  const std::string prompt = "Next age, Thin, Header or Stop ...? \r\n";
  const std::string another = "Do you want to try another simulation? \r\n";
  const std::string stopped = stand + table + prompt + table + prompt + another;
  const std::string failed =
      stand + table + prompt + "Value out of range (error 6 at line 495 )\r\n" + another;

  std::string input,
      expected = withCrLf(readFile(std::string(RADIATA_TRANSCRIPT_DIR) + "/banner.txt"));
  for (int i = 1; i <= 100; ++i) {
    input += i % 2 ? "29,10,0\n800\n18\nh\ns\n" : "29,10,0\n800\n18\n40000\n";
    input += i < 100 ? "y\n" : "n\n";
    expected += i % 2 ? stopped : failed;
  }
  const DialogueOutput run = runOn(input);
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
}  // namespace radiata::testing
