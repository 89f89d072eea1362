// A stand list's line numbers count past what a 32-bit int holds: a record after 2^31 empty lines
// is named by its own line in a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

#include "batch/csv_records.h"

namespace radiata::testing {
namespace {

// A text of `emptyLines` line feeds and then `last`, served from one block of line feeds so that
// its billions of lines cost no memory.
class ManyEmptyLines : public std::streambuf {
 public:
  ManyEmptyLines(std::int64_t emptyLines, std::string last)
      : left_(emptyLines), last_(std::move(last)) {
    block_.fill('\n');
  }

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      const std::int64_t n = std::min<std::int64_t>(left_, block_.size());
      left_ -= n;
      setg(block_.data(), block_.data(), block_.data() + n);
    } else if (!lastServed_) {
      lastServed_ = true;
      setg(last_.data(), last_.data(), last_.data() + last_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::array<char, 1 << 16> block_{};
  std::int64_t left_;
  std::string last_;
  bool lastServed_ = false;
};

TEST(LineCount, ARecordPastTwoToThe31LinesIsNamedByItsLine) {
#ifndef NDEBUG
  GTEST_SKIP() << "two billion lines take minutes to count in a build without optimisation";
#endif
  constexpr std::int64_t emptyLines = (std::int64_t{1} << 31) + 4;  // the record on line 2^31 + 5
  ManyEmptyLines text(emptyLines, "north,\"12\" x\n");
  std::istream in(&text);
  CsvRecordReader reader(in, "stands.csv");
  try {
    reader.next();
    FAIL() << "the text after the closing quote was read as a record";
  } catch (const BadRecord& e) {
    EXPECT_EQ(e.line(), emptyLines + 1);
    EXPECT_STREQ(e.what(), "stands.csv:2147483653: text after the closing quote of a field");
  }
}

}  // namespace
}  // namespace radiata::testing
