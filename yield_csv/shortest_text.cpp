#include "yield_csv/shortest_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace radiata {
namespace {

// The quick way covers the magnitudes from 2^-9 (about 0.002) up to 2^16 (65,536), where a yield
// table's figures lie. There the shortest text is never in exponent form: it is shorter only from
// 100,000 up and below 0.001.
constexpr std::uint32_t lowestExponent = 127 - 9;    // biased exponent of 2^-9
constexpr std::uint32_t highestExponent = 127 + 15;  // biased exponent of 2^15

constexpr std::uint64_t powersOfTen[] = {1,         10,         100,         1000,
                                         10000,     100000,     1000000,     10000000,
                                         100000000, 1000000000, 10000000000, 100000000000};

// For a magnitude of m / 2^s (s from 8 to 32): the fewest decimals with which every value has a
// text of its own that reads back, the least j with 10^j > 2^s (a step of 1 / 2^s is then more
// than a unit of the last decimal).
constexpr int enoughDecimals(int s) {
  int j = 0;
  while (powersOfTen[j] >> s == 0) ++j;
  return j;
}
constexpr auto decimalsFor = [] {
  struct Table {
    std::uint8_t decimals[33];
  } table{};
  for (int s = 0; s <= 32; ++s) table.decimals[s] = static_cast<std::uint8_t>(enoughDecimals(s));
  return table;
}();

// A magnitude m / 2^s reads back from every text within half a step of it, the step being 1 / 2^s;
// a text on the step's very edge reads back as the value whose m is even. So the whole numbers n
// whose text with j decimals, n / 10^j, reads back as it lie between the edges times 10^j, and
// the one nearest to the value lies among them when any does. Both are worked out on whole
// numbers with no branch to mispredict, as the odds of either answer are about even; every
// number here is below 2^35, so a difference below zero shows in the top bit.
std::uint64_t readsBackWith(std::uint64_t m, int s, int j) {
  const std::uint64_t scale = powersOfTen[j];
  const std::uint64_t twice = 2 * m * scale;  // the value times 10^j 2^(s+1)
  const std::uint64_t odd = m & 1;            // an odd m leaves the edges out
  const std::uint64_t low = ((twice - scale - (1 - odd)) >> (s + 1)) + 1;
  const std::uint64_t high = (twice + scale - odd) >> (s + 1);
  return 1 - ((high - low) >> 63);
}

// The whole number nearest to m / 2^s times 10^j, an exact tie to the even one.
std::uint64_t nearestWith(std::uint64_t m, int s, int j) {
  const std::uint64_t twice = 2 * m * powersOfTen[j];
  const std::uint64_t n = twice >> (s + 1);
  const std::uint64_t rest = twice - (n << (s + 1));
  const std::uint64_t half = std::uint64_t{1} << s;
  return n + ((half - rest) >> 63 | (std::uint64_t{rest == half} & n & 1));
}

// The number of digits of n, at least one.
int digitCount(std::uint64_t n) {
  const int guess = std::bit_width(n | 1) * 1233 >> 12;  // about log10 of n
  return guess - (n < powersOfTen[guess]) + 1;
}

// The eight digits of n (below 10^8, leading zeros kept), the first in the lowest byte, as they
// lie in memory: worked out in the lanes of one register, halves, then quarters, then single
// digits.
std::uint64_t eightDigits(std::uint64_t n) {
  std::uint64_t x = n / 10000 | (n % 10000) << 32;
  const std::uint64_t hundreds = (x * 5243 >> 19) & 0x0000'007F'0000'007F;  // each lane over 100
  x = (x - hundreds * 100) << 16 | hundreds;
  const std::uint64_t tens = (x * 103 >> 10) & 0x000F'000F'000F'000F;  // each lane over 10
  x = (x - tens * 10) << 8 | tens;
  return x | 0x3030'3030'3030'3030;
}

// Writes `count` digits of n right to left, ending at `end`; returns n without them.
std::uint64_t writeDigits(char* end, std::uint64_t n, int count) {
  for (; count > 0; --count) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// Writes n with j decimals, "0.0123" for n = 123 and j = 4, "800" for j = 0.
char* writeDecimal(char* out, std::uint64_t n, int j) {
  const int count = digitCount(n);
  if (count <= 8 && j < count) {
    // The usual figure, of eight digits at most with at least one before the point: its digits
    // from one register, stored in two moves, the point between.
    const std::uint64_t digits = eightDigits(n) >> (8 * (8 - count));
    if (j == 0) {
      std::memcpy(out, &digits, sizeof digits);
      return out + count;
    }
    const int whole = count - j;  // from 1 to 7
    const std::uint64_t head =
        (digits & ((std::uint64_t{1} << (8 * whole)) - 1)) | std::uint64_t{'.'} << (8 * whole);
    const std::uint64_t tail = digits >> (8 * whole);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + whole + 1, &tail, sizeof tail);
    return out + count + 1;
  }
  // Nine digits, or none before the point: one at a time.
  const int whole = std::max(count - j, 1);
  char* const end = out + whole + (j > 0) + j;
  n = writeDigits(end, n, j);
  if (j > 0) out[whole] = '.';
  writeDigits(out + whole, n, whole);
  return end;
}

}  // namespace

char* writeShortestByLibrary(char* out, float value) {
  return std::to_chars(out, out + shortestTextRoom, value).ptr;
}

char* writeShortest(char* out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t exponent = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7F'FFFF;
  // A power of two has a lower neighbour half as far as its upper one: the library writes those,
  // with every magnitude outside the range and every value that is not finite.
  if (exponent < lowestExponent || exponent > highestExponent || fraction == 0) {
    return writeShortestByLibrary(out, value);
  }
  *out = '-';
  out += bits >> 31;
  // The magnitude is m / 2^s, m of 24 bits with its leading bit set.
  const std::uint64_t m = fraction | 0x80'0000;
  const int s = 150 - static_cast<int>(exponent);
  // A whole number is its own shortest text: no other whole number lies within half a step.
  if (s <= 23 && (m & ((std::uint64_t{1} << s) - 1)) == 0) return writeDecimal(out, m >> s, 0);
  // The fewest decimals whose nearest text reads back: enough of them always give one, and
  // whatever reads back with j decimals does with j + 1. No whole number reads back, as a whole
  // number below 2^24 is a value of its own.
  const int enough = decimalsFor.decimals[s];  // 3 or more
  const auto fewer = static_cast<int>(readsBackWith(m, s, enough - 1));
  if (readsBackWith(m, s, enough - 2) == 0) {
    // The usual figure: enough decimals or one fewer, chosen with no branch.
    const int j = enough - fewer;
    return writeDecimal(out, nearestWith(m, s, j), j);
  }
  // A figure rounded to a few decimals reads back with fewer still.
  int j = enough - 2;
  while (j > 1 && readsBackWith(m, s, j - 1)) --j;
  return writeDecimal(out, nearestWith(m, s, j), j);
}

}  // namespace radiata
