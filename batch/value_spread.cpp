#include "batch/value_spread.h"

#include <algorithm>
#include <cmath>

namespace radiata {

double quantileOfSorted(std::span<const float> sorted, double p) {
  p = std::clamp(p, 0.0, 1.0);
  const double rank = p * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(rank));
  const std::size_t high = std::min(low + 1, sorted.size() - 1);
  const double below = sorted[low];
  return below + (rank - static_cast<double>(low)) * (sorted[high] - below);
}

namespace {

// The bins' ratio: a value in (ratio^(i-1), ratio^i] is counted in bin i and comes back as the
// point of the bin within relativePrecision of both its bounds.
const double binRatio = (1 + ValueSpread::relativePrecision) / (1 - ValueSpread::relativePrecision);
const double logBinRatio = std::log(binRatio);

std::int32_t binOf(float value) {
  return static_cast<std::int32_t>(std::ceil(std::log(static_cast<double>(value)) / logBinRatio));
}

double binValue(std::int32_t bin) {
  return 2 * std::exp(static_cast<double>(bin) * logBinRatio) / (binRatio + 1);
}

}  // namespace

void ValueSpread::add(float value) {
  ++count_;
  if (!binned_) {
    if (!values_.empty() && value < values_.back()) sorted_ = false;
    values_.push_back(value);
    if (values_.size() <= exactLimit) return;
    // Past the limit the values move into the bins, and memory stays as it is from here on.
    binned_ = true;
    for (float kept : values_) addToBins(kept);
    std::vector<float>().swap(values_);
    return;
  }
  addToBins(value);
}

void ValueSpread::addToBins(float value) {
  if (!(value > 0.0f)) {
    ++notPositive_;
    return;
  }
  const std::int32_t bin = binOf(value);
  if (bins_.empty()) {
    firstBin_ = bin;
    bins_.push_back(0);
  } else if (bin < firstBin_) {
    bins_.insert(bins_.begin(), static_cast<std::size_t>(firstBin_ - bin), 0);
    firstBin_ = bin;
  } else if (bin - firstBin_ >= static_cast<std::int32_t>(bins_.size())) {
    bins_.resize(static_cast<std::size_t>(bin - firstBin_) + 1, 0);
  }
  ++bins_[static_cast<std::size_t>(bin - firstBin_)];
}

double ValueSpread::valueAtRank(std::size_t rank) const {
  if (rank < notPositive_) return 0.0;
  rank -= notPositive_;
  for (std::size_t i = 0; i < bins_.size(); ++i) {
    if (rank < bins_[i]) return binValue(firstBin_ + static_cast<std::int32_t>(i));
    rank -= bins_[i];
  }
  return binValue(firstBin_ + static_cast<std::int32_t>(bins_.size()) - 1);
}

double ValueSpread::quantile(double p) {
  if (!binned_) {
    if (!sorted_) std::sort(values_.begin(), values_.end());
    sorted_ = true;
    return quantileOfSorted(values_, p);
  }
  // Between the values at the two nearest ranks, as for the exact values: each is within the
  // precision of its exact value, and so is what lies between them.
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1);
  const auto low = static_cast<std::size_t>(std::floor(rank));
  const double below = valueAtRank(low);
  const double fraction = rank - static_cast<double>(low);
  if (fraction == 0.0) return below;
  return below + fraction * (valueAtRank(low + 1) - below);
}

}  // namespace radiata
