/*
 * Cuts a typed line into number fields or one text by moving a position from left to right, and
 * accepts the line only when nothing is left over. Numbers stay as written, so converting them
 * later can still fail.
 */
#include "reply_syntax/reply_fields.h"

namespace radiata {
namespace {

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  return pos;
}

}  // namespace

std::optional<std::vector<WrittenNumber>> splitNumbers(std::string_view line, int count) {
  std::vector<WrittenNumber> numbers;
  std::size_t pos = 0;
  for (int field = 1; field <= count; ++field) {
    const NumberReading reading = readNumber(line, skipBlanks(line, pos));
    numbers.push_back(reading.number);
    pos = skipBlanks(line, reading.end);
    if (field == count) {
      if (pos != line.size()) return std::nullopt;
    } else {
      // The end is tested first, so line[pos] is never read past it. With [25,30] and a count of
      // 3, field 2 stops at the end and nothing is returned.
      if (pos == line.size() || line[pos] != ',') return std::nullopt;
      ++pos;
    }
  }
  return numbers;
}

std::optional<std::string> readText(std::string_view line) {
  const std::size_t start = skipBlanks(line, 0);
  if (start < line.size() && line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    if (close == std::string_view::npos) return std::string(line.substr(start + 1));
    if (skipBlanks(line, close + 1) != line.size()) return std::nullopt;
    return std::string(line.substr(start + 1, close - start - 1));
  }
  // A quoted text has returned by now, so a comma refuses unquoted text only.
  const std::size_t comma = line.find(',', start);
  if (comma != std::string_view::npos) return std::nullopt;
  std::string_view text = line.substr(start);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace radiata
