#include "batch/csv_records.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "text_encoding/text_encoding.h"

namespace radiata {

namespace {

enum class LineRead { line, end, tooLong };

// Reads the next line of `in` into `line`, without its line feed, setting the eofbit when the text
// ends first (a last line with no line feed, or none at all). Stops at a line longer than `most`
// bytes, so that a file with no line feed is never held whole. A failure to read sets the badbit.
LineRead readLine(std::istream& in, std::string& line, std::size_t most) {
  line.clear();
  std::streambuf& text = *in.rdbuf();
  try {
    for (;;) {
      const std::streambuf::int_type c = text.sbumpc();
      if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
        in.setstate(std::ios::eofbit);
        return line.empty() ? LineRead::end : LineRead::line;
      }
      if (c == '\n') return LineRead::line;
      if (line.size() == most) return LineRead::tooLong;
      line.push_back(std::streambuf::traits_type::to_char_type(c));
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    in.setstate(std::ios::badbit);  // a file that cannot be read, as getline reports it
    return LineRead::end;
  }
}

}  // namespace

CsvRecordReader::CsvRecordReader(std::istream& in, std::string_view fileName, char separator)
    : in_(in), fileName_(fileName), separator_(separator) {}

// Reads the next line into `line_`; false at the end of the text. `quoteOpened`: the line a quoted
// field that goes on into this line opened on.
bool CsvRecordReader::nextLine(std::optional<LineNumber> quoteOpened) {
  const LineRead read = readLine(in_, line_, maxFieldLength);
  if (in_.bad()) throw std::runtime_error(fileName_ + ": cannot read");
  if (read == LineRead::end) return false;
  ++lineNumber_;
  if (read == LineRead::tooLong) {
    if (quoteOpened) quoteLeftOpen(*quoteOpened);
    fail(lineNumber_, "a line longer than 1 MiB: at most 1048576 bytes are read");
  }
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

void CsvRecordReader::quoteLeftOpen(LineNumber opened) const {
  fail(opened, "a quoted field longer than 1 MiB: is its closing quote missing?");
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
      if (!nextLine(opened)) fail(opened, "a quoted field is not closed");
      // A quote left open would otherwise take the rest of the file into the one field.
      if (field.size() + line_.size() > maxFieldLength) quoteLeftOpen(opened);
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
