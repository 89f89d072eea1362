// The spread of many values, as the plot of an estate draws it: their quantiles, exact for a few
// values and within a fixed precision for any number of them, in memory that stays bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace radiata {

// The p-th quantile (p from 0 to 1) of `sorted`, ascending and not empty: linearly between the two
// values whose ranks are nearest to p × (count - 1). The 0.1 quantile of 1 to 5 is 1.4.
double quantileOfSorted(std::span<const float> sorted, double p);

// The values of one measure (volume or MAI) at one age of a regime, across the stands. They are
// kept as they are while there are at most exactLimit of them, and their quantiles are exact; past
// that they are counted in bins whose bounds grow by a fixed ratio, and a quantile is within
// relativePrecision of the exact one (of the value at the same rank), however many stands there
// are; zero and negative values (a volume or MAI is never below 0) are then counted apart and come
// back as 0. Memory stays at most 8 KB of values, or a count per bin: some 460 bins for values
// that span a factor of 100.
class ValueSpread {
 public:
  static constexpr std::size_t exactLimit = 2048;
  static constexpr double relativePrecision = 0.005;

  void add(float value);
  std::size_t count() const { return count_; }
  // As quantileOfSorted; the spread is not empty.
  double quantile(double p);

 private:
  void addToBins(float value);
  double valueAtRank(std::size_t rank) const;  // in the bins

  std::size_t count_ = 0;
  std::vector<float> values_;  // while exact
  bool sorted_ = true;
  bool binned_ = false;
  std::size_t notPositive_ = 0;
  std::int32_t firstBin_ = 0;
  std::vector<std::uint32_t> bins_;  // the counts of bins firstBin_, firstBin_ + 1, ...
};

}  // namespace radiata
