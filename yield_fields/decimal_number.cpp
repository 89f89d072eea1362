#include "yield_fields/decimal_number.h"

#include <charconv>
#include <cmath>

namespace radiata {

namespace {

// `text` as from_chars reads it: without the blanks around it and a leading plus sign. from_chars
// takes a minus sign but not a plus sign; a plus sign before a minus sign stays an error.
std::string_view numberText(std::string_view text) {
  text = trimBlanks(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// The number of `text`, blanks and a leading plus sign aside, read whole into T.
template <typename T>
std::optional<T> readWhole(std::string_view text) {
  text = numberText(text);
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<Single> readSingle(std::string_view text) {
  const std::optional<float> value = readWhole<float>(text);
  if (!value) return std::nullopt;
  return Single(*value);
}

bool isBeyondSingle(std::string_view text) {
  text = numberText(text);
  float value = 0;
  // A decimal out of range is still read to its end, and only then said to be out of range.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc::result_out_of_range && end == text.data() + text.size();
}

std::optional<Work> readWork(std::string_view text) {
  const std::optional<long double> value = readWhole<long double>(text);
  if (!value) return std::nullopt;
  return Work::exactly(*value);
}

}  // namespace radiata
