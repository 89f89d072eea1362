// Grows a stand of site index 29 m, described at age 12.3 with 800 stems/ha and 18 m²/ha, to age
// 30 with the radiata growth model, and prints one line per year.
#include <radiata/model/coefficients.h>
#include <radiata/model/model_failure.h>
#include <radiata/model/projection.h>
#include <radiata/model/run_of_years.h>
#include <radiata/model/stand_description.h>
#include <radiata/model/stand_measures.h>

#include <cstdio>
#include <string_view>

namespace {

void printRow(const radiata::Stand& s) {
  std::printf("%5.0f %10.1f %10.0f %10.1f %9.1f %9.0f\n", s.age.value(), s.topHeight.value(),
              s.stocking.value(), s.basalArea.value(), radiata::meanDbh(s).value(),
              radiata::standVolume(s).value());
}

}  // namespace

int main() {
  using namespace radiata;
  try {
    const CoefficientSet c = loadCoefficients();
    // Site index and age given, the top height (0: not given) estimated from the height curve.
    const StandDescription d = completeDescription(c, 29.0f, 12.3f, 0.0f);
    const Stand stand{d.siteIndex, d.age, d.topHeight, 800.0f, 18.0f};

    // The projection starts at the nearest whole year, here age 12, and runs a year at a time.
    RunOfYears run(c, startProjection(c, stand), 30.0f);
    std::printf("  age top height   stocking basal area  mean dbh    volume\n");
    std::printf("(yrs)        (m) (stems/ha)    (m²/ha)      (cm)   (m³/ha)\n");
    printRow(run.current().stand);
    run.toEnd([](const ProjectedStand& year) { printRow(year.stand); });
  } catch (const ModelFailure& failure) {
    const std::string_view step = nameOf(failure.step());
    std::fprintf(stderr, "grow_stand: the model failed with error %d in step %.*s\n",
                 failure.errorNumber(), static_cast<int>(step.size()), step.data());
    return 1;
  }
}
