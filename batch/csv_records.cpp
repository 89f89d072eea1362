#include "batch/csv_records.h"

#include <algorithm>
#include <stdexcept>

#include "yield_table/regime.h"

namespace radiata {

CsvRecordReader::CsvRecordReader(std::istream& in, std::string_view fileName)
    : in_(in), fileName_(fileName) {}

// Reads the next line into `line_`; false at the end of the text.
bool CsvRecordReader::nextLine() {
  if (!std::getline(in_, line_)) {
    if (in_.bad()) throw std::runtime_error(fileName_ + ": cannot read");
    return false;
  }
  ++lineNumber_;
  at_ = 0;
  if (lineNumber_ == 1) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (line_.starts_with(byteOrderMark)) line_.erase(0, byteOrderMark.size());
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

void CsvRecordReader::skipBlanks() {
  while (!atLineEnd() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
}

void CsvRecordReader::fail(int line, std::string_view what) const {
  throw InputError(fileName_ + ":" + std::to_string(line) + ": " + std::string(what));
}

// A field between double quotes, the opening quote at the reading place; it goes on over line
// ends until its closing quote. Blanks after the closing quote are ignored.
std::string CsvRecordReader::quotedField() {
  const int opened = lineNumber_;
  std::string field;
  ++at_;
  for (;;) {
    if (atLineEnd()) {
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
  if (!atLineEnd() && line_[at_] != ',')
    fail(lineNumber_, "text after the closing quote of a field");
  return field;
}

// The next field: quoted when its first character other than a blank is a double quote, and
// otherwise as it stands up to the next comma or the line end.
std::string CsvRecordReader::field() {
  const std::size_t start = at_;
  skipBlanks();
  if (!atLineEnd() && line_[at_] == '"') return quotedField();
  at_ = std::min(line_.find(',', start), line_.size());
  return line_.substr(start, at_ - start);
}

std::optional<CsvRecord> CsvRecordReader::next() {
  do {
    if (!nextLine()) return std::nullopt;
  } while (line_.empty());  // an empty line holds no record
  CsvRecord record{lineNumber_, {field()}};
  while (!atLineEnd() && line_[at_] == ',') {
    ++at_;
    record.fields.push_back(field());
  }
  return record;
}

}  // namespace radiata
