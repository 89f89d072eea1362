// The built-in coefficients: loaded in list order, so that the members agree with each other.
#include "model/coefficients.h"

#include <gtest/gtest.h>

#include "tests/model/model_test_support.h"

namespace radiata {
namespace {

// The amplitude weights eigC and the state weights eigD are inverse matrices: a member loaded
// into the wrong place (eigC and eigD are interleaved by row in the list) breaks this.
TEST(Coefficients, AmplitudeAndStateWeightsAreInverse) {
  const CoefficientSet& c = builtIn();
  const auto cAt = [&](int i, int k) {
    return k < 2 ? c.eigC[i][k].value() : (i == 2 ? 1.f : 0.f);
  };
  const auto dAt = [&](int k, int j) {
    return j < 2 ? c.eigD[k][j].value() : (k == 2 ? 1.f : 0.f);
  };
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 3; ++l) {
      double sum = 0;
      for (int i = 0; i < 3; ++i) sum += double(dAt(k, i)) * cAt(i, l);
      EXPECT_NEAR(sum, k == l ? 1 : 0, 2e-7) << "row " << k << ", column " << l;
    }
  }
}

TEST(Coefficients, BackExponentsInvertTheForwardOnes) {
  const CoefficientSet& c = builtIn();
  const double f1 = c.fwdExp[0].value(), f2 = c.fwdExp[1].value(), f3 = c.fwdExp[2].value();
  EXPECT_NEAR(c.backExp[0].value(), 1 / f1, 1e-6);
  EXPECT_NEAR(c.backExp[1].value(), -f2 / (f1 * c.stockingExp.value()), 1e-6);
  EXPECT_NEAR(c.backExp[2].value(), -f3 / (f1 * c.heightExp.value()), 1e-6);
}

TEST(Coefficients, ScalarsFollowTheMatricesAndPiIsTheProgramsOwn) {
  const CoefficientSet& c = builtIn();
  EXPECT_EQ(c.eigD[2][1].value(), -7.4685914E-4f);
  EXPECT_EQ(c.stockingExp.value(), -0.52458f);
  EXPECT_EQ(c.lambda2.value(), -0.00155348f);
  EXPECT_EQ(c.ageShift.value(), -2.5793f);
  EXPECT_EQ(pi.value(), 3.14159f);
}

}  // namespace
}  // namespace radiata
