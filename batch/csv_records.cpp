#include "csv_records.h"

#include "regime.h"

namespace radiata {

namespace {

// Where the reading of a CSV text stands.
struct CsvPlace {
  std::string_view text;
  std::string_view fileName;
  std::size_t at = 0;
  int line = 1;
};

bool atEnd(const CsvPlace& p) { return p.at == p.text.size(); }

std::size_t lineEndLengthAt(const CsvPlace& p) {
  if (atEnd(p)) return 0;
  if (p.text[p.at] == '\n') return 1;
  if (p.text.substr(p.at, 2) == "\r\n") return 2;
  return 0;
}

bool atFieldEnd(const CsvPlace& p) {
  return atEnd(p) || p.text[p.at] == ',' || lineEndLengthAt(p) > 0;
}

void skipBlanks(CsvPlace& p) {
  while (!atEnd(p) && (p.text[p.at] == ' ' || p.text[p.at] == '\t')) ++p.at;
}

[[noreturn]] void failAt(const CsvPlace& p, int line, std::string_view what) {
  throw InputError(std::string(p.fileName) + ":" + std::to_string(line) + ": " + std::string(what));
}

// A field between double quotes, the opening quote at `p`; blanks after the closing quote are
// ignored.
std::string quotedField(CsvPlace& p) {
  const int opened = p.line;
  std::string field;
  ++p.at;
  for (;;) {
    if (atEnd(p)) failAt(p, opened, "a quoted field is not closed");
    const char c = p.text[p.at++];
    if (c == '"') {
      if (atEnd(p) || p.text[p.at] != '"') break;
      ++p.at;  // a doubled quote stands for one
    } else if (c == '\n') {
      ++p.line;
    }
    field += c;
  }
  skipBlanks(p);
  if (!atFieldEnd(p)) failAt(p, p.line, "text after the closing quote of a field");
  return field;
}

// The next field: quoted when its first character other than a blank is a double quote, and
// otherwise as it stands up to the next comma or line end.
std::string field(CsvPlace& p) {
  const std::size_t start = p.at;
  skipBlanks(p);
  if (!atEnd(p) && p.text[p.at] == '"') return quotedField(p);
  p.at = start;
  while (!atFieldEnd(p)) ++p.at;
  return std::string(p.text.substr(start, p.at - start));
}

}  // namespace

std::vector<CsvRecord> readCsvRecords(std::string_view text, std::string_view fileName) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

  CsvPlace p{text, fileName};
  std::vector<CsvRecord> records;
  while (!atEnd(p)) {
    if (const std::size_t lineEnd = lineEndLengthAt(p)) {  // an empty line holds no record
      p.at += lineEnd;
      ++p.line;
      continue;
    }
    CsvRecord record{p.line, {field(p)}};
    while (!atEnd(p) && p.text[p.at] == ',') {
      ++p.at;
      record.fields.push_back(field(p));
    }
    if (const std::size_t lineEnd = lineEndLengthAt(p)) {
      p.at += lineEnd;
      ++p.line;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace radiata
