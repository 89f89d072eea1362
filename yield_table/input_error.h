// Raised for a regime or a stand that cannot be grown whatever the model gives. The message says
// what is wrong in the terms of the input, naming the stand or regime ("regime \"A\": thinning 2:
// no residual given"); a reader of the input file adds where it stands there.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace radiata {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message, std::optional<std::size_t> thinning = {})
      : std::runtime_error(message), thinning_(thinning) {}

  // The regime's thinning (its index, from 0) that the message is about, if it is about one.
  std::optional<std::size_t> thinning() const { return thinning_; }

 private:
  std::optional<std::size_t> thinning_;
};

}  // namespace radiata
