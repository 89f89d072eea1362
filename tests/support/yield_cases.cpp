#include "tests/support/yield_cases.h"

namespace radiata::testing {

std::ostream& operator<<(std::ostream& out, const YieldCase& yieldCase) {
  return out << yieldCase.name;
}

ThinningRule thinAtAge(float age, float stocking, float basalArea) {
  return {ThinningRule::Trigger::age, age, stocking, basalArea, false, 0.0f};
}

ThinningRule thinAtHeight(float topHeight, float stocking, float basalArea) {
  return {ThinningRule::Trigger::topHeight, topHeight, stocking, basalArea, false, 0.0f};
}

ThinningRule thinPercentAtAge(float age, float percent) {
  return {ThinningRule::Trigger::age, age, 0.0f, 0.0f, true, percent};
}

ThinningRule thinPercentAtHeight(float topHeight, float percent) {
  return {ThinningRule::Trigger::topHeight, topHeight, 0.0f, 0.0f, true, percent};
}

const std::vector<YieldCase>& agreementCases() {
  static const std::vector<YieldCase> cases{
      // The sample stand: a fractional age moved to the nearest year, its top height estimated.
      {"fractional_age_thinned_by_age_to_a_stocking",
       {"sample", 29.0f, 12.3f, 0.0f, 800.0f, 18.0f},
       {"to_500_sph_at_15", 25.0f, {thinAtAge(15, 500, 0)}}},
      // The site index estimated from age and top height.
      {"site_index_estimated_thinned_by_height_to_a_basal_area",
       {"estimated_si", 0.0f, 20.0f, 21.84f, 1000.0f, 25.0f},
       {"to_16_ba_at_24_m", 30.0f, {thinAtHeight(24, 0, 16)}}},
      // All three given and checked against each other; both residual values given.
      {"all_three_given_thinned_to_both",
       {"checked", 30.0f, 10.0f, 15.0f, 1000.0f, 20.0f},
       {"to_600_sph_and_16_ba_at_14", 26.0f, {thinAtAge(14, 600, 16)}}},
      // A site index alone starts at 7 m; a percentage of the basal area removed at a height.
      {"site_index_alone_thinned_by_percent_at_a_height",
       {"seven_metres", 30.0f, 0.0f, 0.0f, 1500.0f, 0.0f},
       {"remove_40_pct_at_12_m", 24.0f, {thinPercentAtHeight(12, 40)}}},
      // The age estimated from site index and top height, not a whole year.
      {"age_estimated_thinned_twice",
       {"estimated_age", 27.0f, 0.0f, 11.0f, 1200.0f, 15.0f},
       {"two_thinnings", 30.0f, {thinAtAge(12, 700, 0), thinPercentAtAge(20, 25)}}},
      // A thinning at the first age of the table, and one at its last.
      {"thinned_at_the_start_and_at_the_end_age",
       {"at_the_edges", 28.0f, 15.0f, 0.0f, 900.0f, 24.0f},
       {"start_and_end", 22.0f, {thinAtAge(15, 600, 0), thinAtAge(22, 0, 20)}}},
      // A height reached at an age that already has a thinning waits for the next age.
      {"height_trigger_on_an_age_with_a_thinning",
       {"crowded", 32.0f, 8.0f, 0.0f, 1600.0f, 14.0f},
       {"age_then_height", 20.0f, {thinAtAge(10, 900, 0), thinAtHeight(15, 600, 0)}}},
      // Two height triggers reached at one age: the second waits too.
      {"two_height_triggers_at_one_age",
       {"tall", 30.0f, 10.0f, 0.0f, 1200.0f, 20.0f},
       {"heights", 20.0f, {thinAtHeight(15, 800, 0), thinAtHeight(16, 0, 18)}}},
      // Grown back from age 20 to age 8.
      {"run_backwards",
       {"young_again", 29.0f, 20.0f, 0.0f, 700.0f, 30.0f},
       {"back_to_8", 8.0f, {}, true}},
  };
  return cases;
}

}  // namespace radiata::testing
