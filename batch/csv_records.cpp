#include "batch/csv_records.h"

#include <algorithm>
#include <stdexcept>

#include "text_encoding/text_encoding.h"

namespace radiata {

CsvRecordReader::CsvRecordReader(std::istream& in, std::string_view fileName, char separator)
    : in_(in), fileName_(fileName), separator_(separator) {}

// Reads the next line into `line_`; false at the end of the text.
bool CsvRecordReader::nextLine() {
  if (!std::getline(in_, line_)) {
    if (in_.bad()) throw std::runtime_error(fileName_ + ": cannot read");
    return false;
  }
  ++lineNumber_;
  at_ = 0;
  if (lineNumber_ == 1) {
    if (looksLikeUtf16(line_)) throw InputError(fileName_ + ":1: " + std::string(utf16Message));
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (line_.starts_with(byteOrderMark)) line_.erase(0, byteOrderMark.size());
  }
  if (const std::optional<std::size_t> place = firstNonUtf8Byte(line_)) {
    throw InputError(fileName_ + ":" + std::to_string(lineNumber_) + ": " +
                     nonUtf8Message(line_, *place));
  }
  // A line the text ends in without a line feed has no line end, and a carriage return there is
  // part of it, as is one anywhere but before a line feed.
  lineEnd_ = in_.eof() ? "" : "\n";
  if (!lineEnd_.empty() && line_.ends_with('\r')) {
    line_.pop_back();
    lineEnd_ = "\r\n";
  }
  return true;
}

// Reads the next line that is not empty; false at the end of the text.
bool CsvRecordReader::nextRecordLine() {
  do {
    if (!nextLine()) return false;
  } while (line_.empty());  // an empty line holds no record
  return true;
}

void CsvRecordReader::skipBlanks() {
  while (!atLineEnd() && (line_[at_] == ' ' || line_[at_] == '\t') && line_[at_] != separator_) {
    ++at_;
  }
}

void CsvRecordReader::fail(LineNumber line, std::string_view what) const {
  throw InputError(fileName_ + ":" + std::to_string(line) + ": " + std::string(what));
}

// A field between double quotes, the opening quote at the reading place; it goes on over line
// ends until its closing quote. Blanks after the closing quote are ignored.
std::string CsvRecordReader::quotedField() {
  const LineNumber opened = lineNumber_;
  std::string field;
  ++at_;
  for (;;) {
    if (atLineEnd()) {
      if (trial_) return field;
      if (lineEnd_.empty()) fail(opened, "a quoted field is not closed");
      field += lineEnd_;
      if (!nextLine()) fail(opened, "a quoted field is not closed");
      continue;
    }
    const char c = line_[at_++];
    if (c == '"') {
      if (atLineEnd() || line_[at_] != '"') break;
      ++at_;  // a doubled quote stands for one
    }
    field += c;
  }
  skipBlanks();
  if (!atLineEnd() && !atSeparator()) {
    if (!trial_) {
      throw BadRecord(fileName_ + ":" + std::to_string(lineNumber_) +
                          ": text after the closing quote of a field",
                      lineNumber_);
    }
    at_ = std::min(line_.find(separator_, at_), line_.size());
  }
  return field;
}

// The next field: quoted when its first character other than a blank is a double quote, and
// otherwise as it stands up to the next separator or the line end.
std::string CsvRecordReader::field() {
  const std::size_t start = at_;
  skipBlanks();
  if (!atLineEnd() && line_[at_] == '"') return quotedField();
  at_ = std::min(line_.find(separator_, start), line_.size());
  return line_.substr(start, at_ - start);
}

// The record that starts at the beginning of `line_`.
CsvRecord CsvRecordReader::record() {
  at_ = 0;
  CsvRecord record{lineNumber_, {field()}};
  while (atSeparator()) {
    ++at_;
    record.fields.push_back(field());
  }
  return record;
}

std::optional<CsvRecord> CsvRecordReader::next() {
  if (!nextRecordLine()) return std::nullopt;
  return record();
}

std::optional<CsvRecord> CsvRecordReader::nextUnderBestOf(
    std::span<const char> separators, const std::function<int(const CsvRecord&)>& score) {
  if (!nextRecordLine()) return std::nullopt;
  // Each trial reads the first line alone, so that the choice reads no further in the stream.
  std::optional<int> best;
  char chosen = separator_;
  trial_ = true;
  for (const char separator : separators) {
    separator_ = separator;
    const int points = score(record());
    if (!best || points > *best) {
      best = points;
      chosen = separator;
    }
  }
  trial_ = false;
  separator_ = chosen;
  return record();
}

}  // namespace radiata
