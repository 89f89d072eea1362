// What cannot be grown whatever the model gives is refused before any row is made, with a message
// in the terms of the input.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/yield_cases.h"
#include "tests/yield_table/grown_stand.h"

namespace radiata::testing {
namespace {

// The message of the InputError the check raises, or "" when it raises none.
template <typename Check>
std::string messageOf(Check check) {
  // Only InputError becomes text. Any other exception leaves messageOf and fails the test instead
  // of passing for a refusal.
  try {
    check();
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

// An empty message means that the stand must be accepted, because messageOf returns \"\" when
// nothing is raised.
struct StandCase {
  const char* name;
  StandEntry stand;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StandCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StandCase& c, std::ostream* out) { *out << c.name; }

class CheckStandTest : public ::testing::TestWithParam<StandCase> {};

TEST_P(CheckStandTest, GivesItsMessage) {
  // GetParam is static, which is why the lambda needs no capture. The left side is a std::string,
  // so the texts are compared and not the pointers.
  EXPECT_EQ(messageOf([] { checkStand(GetParam().stand); }), GetParam().message);
}

// StandEntry is filled as name, site index, age, top height, stocking, basal area. Zero or less
// counts as not given: site index -30 and top height -5 leave only the age, one value of the two
// needed. A site index alone passes without age or basal area but still needs a stocking, whereas
// a stand with an age of 12 is refused without a basal area. The last argument names each test, so
// case names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stands, CheckStandTest,
    ::testing::Values(StandCase{"site_index_alone", {"a", 30.0f, 0.0f, 0.0f, 1500.0f, 0.0f}, ""},
                      StandCase{
                          "age_and_top_height", {"a", 0.0f, 20.0f, 21.84f, 1000.0f, 25.0f}, ""},
                      StandCase{"age_alone",
                                {"a", 0.0f, 20.0f, 0.0f, 1000.0f, 25.0f},
                                "stand \"a\": two of site index, age and top height are needed"},
                      StandCase{"nothing_negative_counts",
                                {"a", -30.0f, 20.0f, -5.0f, 1000.0f, 25.0f},
                                "stand \"a\": two of site index, age and top height are needed"},
                      StandCase{"no_stocking",
                                {"b", 29.0f, 12.0f, 0.0f, 0.0f, 18.0f},
                                "stand \"b\": no stocking given"},
                      StandCase{"no_stocking_from_seven_metres",
                                {"b", 29.0f, 0.0f, 0.0f, -1.0f, 0.0f},
                                "stand \"b\": no stocking given"},
                      StandCase{"no_basal_area",
                                {"c", 29.0f, 12.0f, 0.0f, 800.0f, 0.0f},
                                "stand \"c\": no basal area given"}),
    [](const auto& info) { return info.param.name; });

// As with the stands, an empty message marks a regime that must pass.
struct RegimeCase {
  const char* name;
  Regime regime;
  const char* message;
};

void PrintTo(const RegimeCase& c, std::ostream* out) { *out << c.name; }

class CheckRegimeTest : public ::testing::TestWithParam<RegimeCase> {};

TEST_P(CheckRegimeTest, GivesItsMessage) {
  EXPECT_EQ(messageOf([] { checkRegime(GetParam().regime); }), GetParam().message);
}

// Both residual arguments are 0, which counts as none given. The growStand test at the end uses
// this rule too.
const ThinningRule noResidual = thinAtAge(15, 0, 0);
// thinPercentAtAge takes no stocking, so the field is set afterwards to get a rule that carries
// both a percentage and a residual stocking.
ThinningRule percentWithStocking() {
  ThinningRule rule = thinPercentAtAge(15, 30);
  rule.stocking = 500.0f;
  return rule;
}

// Several cases sit on either side of a limit: end age 32767 passes and 32768 does not, a removal
// of 0 or 99.5 percent passes and -1 or 100 does not, and with end age 30 a thinning at 30 passes
// but one at 31 does not. Messages count thinnings from 1 in the order given, so a zero trigger in
// the second rule reads \"thinning 2\". For two at one age the later rule is named: ages 15, 20,
// 15 give \"thinning 3\", even though that one removes by percentage. The accepted list shows that
// rules need not be in order of age.
INSTANTIATE_TEST_SUITE_P(
    Regimes, CheckRegimeTest,
    ::testing::Values(
        RegimeCase{"every_kind_of_rule",
                   {"A",
                    30.0f,
                    {thinAtAge(12, 700, 0), thinAtHeight(20, 0, 18), thinAtAge(30, 300, 25),
                     thinPercentAtHeight(25, 0), thinPercentAtAge(20, 99.5f)}},
                   ""},
        RegimeCase{"no_name", {"", 30.0f, {}}, "a regime has no name"},
        RegimeCase{"no_end_age", {"A", 0.0f, {}}, "regime \"A\": end_age_yr must be above 0"},
        RegimeCase{"end_age_the_last_table_age", {"A", 32767.0f, {}}, ""},
        RegimeCase{"end_age_past_the_last_table_age",
                   {"A", 32768.0f, {}},
                   "regime \"A\": end_age_yr must be at most 32767"},
        RegimeCase{"trigger_zero",
                   {"A", 30.0f, {thinAtAge(12, 700, 0), thinAtHeight(0, 500, 0)}},
                   "regime \"A\": thinning 2: its trigger must be above 0"},
        RegimeCase{"no_residual",
                   {"A", 30.0f, {noResidual}},
                   "regime \"A\": thinning 1: no residual given"},
        RegimeCase{"negative_residuals",
                   {"A", 30.0f, {thinAtHeight(20, -500, -10)}},
                   "regime \"A\": thinning 1: no residual given"},
        RegimeCase{"percent_with_another_residual",
                   {"A", 30.0f, {percentWithStocking()}},
                   "regime \"A\": thinning 1: remove_ba_pct is given with another residual value"},
        RegimeCase{"percent_below_0",
                   {"A", 30.0f, {thinPercentAtAge(15, -1)}},
                   "regime \"A\": thinning 1: remove_ba_pct must be from 0 to below 100"},
        RegimeCase{"percent_100",
                   {"A", 30.0f, {thinPercentAtAge(15, 100)}},
                   "regime \"A\": thinning 1: remove_ba_pct must be from 0 to below 100"},
        RegimeCase{"percent_above_100",
                   {"A", 30.0f, {thinPercentAtHeight(20, 150)}},
                   "regime \"A\": thinning 1: remove_ba_pct must be from 0 to below 100"},
        RegimeCase{"fractional_age",
                   {"A", 30.0f, {thinAtAge(12.5f, 700, 0)}},
                   "regime \"A\": thinning 1: age_yr must be whole"},
        RegimeCase{"age_past_the_end",
                   {"A", 30.0f, {thinAtAge(31, 700, 0)}},
                   "regime \"A\": thinning 1: age_yr lies past the end age"},
        RegimeCase{
            "two_at_one_age",
            {"A", 30.0f, {thinAtAge(15, 700, 0), thinAtAge(20, 500, 0), thinPercentAtAge(15, 20)}},
            "regime \"A\": thinning 3: another thinning falls on the same age"}),
    [](const auto& info) { return info.param.name; });

TEST(GrowStandOnInput, ThatCannotBeGrownRaisesBeforeAnyRow) {
  const StandEntry stand{"s", 29.0f, 12.0f, 0.0f, 800.0f, 18.0f};
  const StandEntry noBasalArea{"s", 29.0f, 12.0f, 0.0f, 800.0f, 0.0f};
  const Regime regime{"r", 20.0f, {}};
  const Regime noResidualRegime{"r", 20.0f, {noResidual}};
  // Each pair has one bad half, a stand without basal area or a regime without a residual, so
  // growStand is shown to check both inputs itself.
  for (const auto& [entry, rules] :
       {std::pair{noBasalArea, regime}, std::pair{stand, noResidualRegime}}) {
    int rows = 0;
    EXPECT_THROW(growStand(loadCoefficients(), entry, rules, [&](const YieldRow&) { ++rows; }),
                 InputError);
    // The exception would also fit a run that failed midway; the zero count shows that the refusal
    // came before the first row.
    EXPECT_EQ(rows, 0);
  }
}

}  // namespace
}  // namespace radiata::testing
