// The power of ten that ends a number in exponent form, shared by the free format and the fields
// of a row: "E", the sign and two digits. exponentText(7) is "E+07", exponentText(-45) "E-45".
#pragma once

#include <array>

namespace radiata {

// `power` lies between -99 and 99: a single-precision value has powers of ten from -45 to 39.
inline std::array<char, 4> exponentText(int power) {
  const int magnitude = power < 0 ? -power : power;
  return {'E', power < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
          static_cast<char>('0' + magnitude % 10)};
}

}  // namespace radiata
