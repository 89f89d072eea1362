// The free format of printed numbers: sign position, then at most seven significant digits in
// fixed or exponent form, with no leading zero before the point.
//   formatFree(1711.22f) == " 1711.22"   formatFree(0.5f) == " .5"   formatFree(-3.0f) == "-3"
//   formatFree(12345678.0f) == " 1.234568E+07"   formatFree(0.00000001f) == " 1E-08"
#pragma once

#include <string>

#include "arithmetic/arithmetic.h"

namespace radiata {

std::string formatFree(Single value);

// The whole-number text: sign position and all digits, never in exponent form: " 6", "-12".
std::string formatWhole(long value);

}  // namespace radiata
