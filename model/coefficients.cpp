#include "model/coefficients.h"

#include <array>
#include <cstddef>

namespace radiata {
namespace {

// The coefficient list as the model gives it: for each state component i in turn fwdExp(i),
// backExp(i), eigC(i,1), eigD(i,1), eigC(i,2), eigD(i,2); then the seven scalars.
constexpr std::array<float, 25> coefficientList = {
    0.48283f,       2.0711223f,   1.0f,           1.0034542f,  0.00185668f,
    -0.0018630933f, -0.15956f,    -0.62996737f,   1.85401f,    -1.8604141f,
    1.0f,           1.0034542f,   0.23154f,       -1.1619201f, -0.889958f,
    0.89134268f,    -9.08079E-4f, -7.4685914E-4f, -0.52458f,   0.41272f,
    -0.451290f,     -0.00155348f, 5.63633f,       5.09773f,    -2.5793f,
};

}  // namespace

CoefficientSet loadCoefficients() {
  CoefficientSet c;
  std::size_t next = 0;
  const auto take = [&next]() { return Single(coefficientList[next++]); };
  for (int i = 0; i < 3; ++i) {
    c.fwdExp[i] = take();
    c.backExp[i] = take();
    c.eigC[i][0] = take();
    c.eigD[i][0] = take();
    c.eigC[i][1] = take();
    c.eigD[i][1] = take();
  }
  c.stockingExp = take();
  c.heightExp = take();
  c.lambda1 = take();
  c.lambda2 = take();
  c.stockingShift = take();
  c.heightAsym = take();
  c.ageShift = take();
  return c;
}

}  // namespace radiata
