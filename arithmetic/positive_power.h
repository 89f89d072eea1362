// The real power of a positive base, x^y = 2^(y log2 x), on the x87 unit in the working format.
#pragma once

namespace radiata {

// x^y for x > 0. For an exponent that is not a whole number the power of two of x is taken off
// first and y times it kept exact, so that the logarithm and the power of two work only on small
// arguments; the result is within a few units of the last of the 64 significand bits, and stored
// in single precision it is the value the library's own power gives, many times faster. Whole
// exponents are left to the library, which multiplies them out exactly. A power asked again of
// the same base and exponent as the last one of that exponent (each thread keeps a few) is given
// as it was, without working it out again.
long double positivePower(long double x, long double y);

}  // namespace radiata
