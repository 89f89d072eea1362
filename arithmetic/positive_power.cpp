// The power is worked out with the x87 unit's own instructions (fyl2x, fyl2xp1, f2xm1, fscale,
// frndint) on the 80-bit extended format, so this file builds only for x86 processors: there is no
// portable path, because no other unit gives these bits, and every stored result of the model
// depends on them. The build stops with a message on any other processor.
#include "arithmetic/positive_power.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "positive_power.cpp needs the x87 floating-point unit of an x86 processor"
#endif

#include <cmath>
#include <cstdint>
#include <cstring>

namespace radiata {
namespace {

// y log2 x for x near 1, given as x − 1 with |x − 1| < 1 − √2/2; close to 1 this keeps the
// digits that forming log2 x from x itself would lose.
long double timesLog2OnePlus(long double xMinusOne, long double y) {
  long double result;
  __asm__("fyl2xp1" : "=t"(result) : "0"(xMinusOne), "u"(y) : "st(1)");
  return result;
}
// y log2 x for any positive x.
long double timesLog2(long double x, long double y) {
  long double result;
  __asm__("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}
// 2^f − 1 for |f| ≤ 1.
long double powerOfTwoMinusOne(long double f) {
  long double result;
  __asm__("f2xm1" : "=t"(result) : "0"(f));
  return result;
}
// v 2^n for a whole n.
long double scaled(long double v, long double n) {
  long double result;
  __asm__("fscale" : "=t"(result) : "0"(v), "u"(n));
  return result;
}
// The nearest whole number, halves to even.
long double nearestWhole(long double v) {
  long double result;
  __asm__("frndint" : "=t"(result) : "0"(v));
  return result;
}

// The 80-bit layout: a 64-bit significand with its leading bit, then sign and 15-bit exponent.
struct Bits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};
Bits bitsOf(long double v) {
  Bits bits;
  std::memcpy(&bits.significand, &v, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return bits;
}
long double fromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
  long double v = 0;
  std::memcpy(&v, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &signAndExponent, 2);
  return v;
}

constexpr int exponentBias = 16383;
constexpr long double squareRootOfTwo = 1.41421356237309504880168872420969808L;
// Within this of 1 the logarithm is taken from x − 1; 1 − √2/2 is about 0.2929.
constexpr long double nearOne = 0.29L;

// What the power needs of its exponent alone, worked out once for each exponent.
struct ExponentParts {
  // Whole exponents, whose powers the library works out exactly by multiplying, and exponents too
  // large for y times the power of two of x to stay exact take the library's way.
  bool toLibrary = true;
  // y split into its upper and lower 32 significand bits, each of which times a power of two of
  // at most 15 bits needs at most 47 bits.
  long double high = 0;
  long double low = 0;
};

ExponentParts partsOf(long double y, const Bits& yBits) {
  ExponentParts parts;
  const int yPower = (yBits.signAndExponent & 0x7FFF) - exponentBias;
  const bool wholeExponent =
      yBits.significand == 0 ||
      (yPower >= 0 && (yPower >= 63 || (yBits.significand << (yPower + 1)) == 0));
  parts.toLibrary = wholeExponent || yPower >= 62;
  parts.high = fromBits(yBits.significand & 0xFFFF'FFFF'0000'0000u, yBits.signAndExponent);
  parts.low = y - parts.high;
  return parts;
}

long double workedOut(long double x, const Bits& bits, long double y, const ExponentParts& parts) {
  // Denormal and infinite bases, too, take the library's way.
  const int biased = bits.signAndExponent & 0x7FFF;
  if (parts.toLibrary || biased == 0 || biased == 0x7FFF) return std::pow(x, y);

  // x = m 2^e with m in [√2/2, √2).
  int e = biased - exponentBias;
  long double m = fromBits(bits.significand, exponentBias);
  if (m >= squareRootOfTwo) {
    m *= 0.5L;
    ++e;
  }
  // y e exactly, as a whole part n and a fraction.
  const long double high = parts.high * e;
  const long double n = nearestWhole(high);
  const long double logPart =
      std::fabs(m - 1) < nearOne ? timesLog2OnePlus(m - 1, y) : timesLog2(m, y);
  long double f = ((high - n) + parts.low * e) + logPart;
  const long double whole = nearestWhole(f);
  f -= whole;
  return scaled(powerOfTwoMinusOne(f) + 1, n + whole);
}

// The model raises each of a stand's values to an exponent of its own, year after year; once a
// value stops changing (the top height at its asymptote) its power is the one worked out the year
// before. So the last base and power of each of the latest few exponents are kept, for each
// thread, with the parts of the exponent, and a power asked again of the same base and exponent
// is given, bit for bit, as it was.
struct LastPower {
  Bits exponent{};  // empty: a base of +0, which never comes here
  ExponentParts parts;
  Bits base{};
  long double power = 0;
};
constexpr unsigned lastPowerCount = 8;
thread_local LastPower lastPowers[lastPowerCount];
thread_local unsigned nextReplaced = 0;

bool operator==(const Bits& a, const Bits& b) {
  return a.significand == b.significand && a.signAndExponent == b.signAndExponent;
}

}  // namespace

long double positivePower(long double x, long double y) {
  const Bits bits = bitsOf(x);
  const Bits yBits = bitsOf(y);
  LastPower* entry = nullptr;
  for (LastPower& last : lastPowers) {
    if (last.exponent == yBits) {
      if (last.base == bits) return last.power;
      entry = &last;
      break;
    }
  }
  if (entry == nullptr) {
    entry = &lastPowers[nextReplaced];
    nextReplaced = (nextReplaced + 1) % lastPowerCount;
    entry->exponent = yBits;
    entry->parts = partsOf(y, yBits);
  }
  entry->base = bits;
  entry->power = workedOut(x, bits, y, entry->parts);
  return entry->power;
}

}  // namespace radiata
