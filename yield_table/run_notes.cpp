#include "yield_table/run_notes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace radiata {

std::string ageText(Single age) {
  const float a = age.value();
  if (std::floor(a) != a) return std::to_string(a);
  // A whole age far beyond any stand (where the model's estimate from a tiny site index lands)
  // does not fit a long: it is written out in full digits all the same.
  if (std::fabs(a) >= 1e18f) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(a));
    return text;
  }
  return std::to_string(static_cast<long>(a));
}

std::string figureText(Single value) {
  char text[64];
  const char* end =
      std::to_chars(text, text + sizeof text, value.value(), std::chars_format::fixed, 1).ptr;
  std::string_view figure(text, static_cast<std::size_t>(end - text));
  if (figure.ends_with(".0")) figure.remove_suffix(2);
  if (figure == "-0") figure = "0";
  return std::string(figure);
}

namespace {

void join(std::string& out, std::string_view word, std::string_view separator) {
  if (!out.empty()) out += separator;
  out += word;
}

}  // namespace

std::string cautionWords(const Caution& c) {
  std::string words;
  if (c.dense) join(words, "dense", ";");
  if (c.old) join(words, "old", ";");
  if (c.young) join(words, "young", ";");
  return words;
}

std::string cautionReasons(const Caution& c) {
  std::string reasons;
  if (c.dense) join(reasons, "dense (basal area above 20 m2/ha plus the top height)", " and ");
  if (c.old) join(reasons, "old (top height above 35 m)", " and ");
  if (c.young) join(reasons, "young (top height below 6 m)", " and ");
  return reasons;
}

}  // namespace radiata
