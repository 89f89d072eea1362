// An output stream's buffer over an open file descriptor, for an output written to a descriptor
// the program holds (a temporary file, standard output named as /dev/stdout, a pipe).
#pragma once

#include <ostream>
#include <streambuf>

namespace radiata {

// Writes what it is given to `descriptor` (not owned) a buffer at a time, every write checked: a
// write that fails leaves the stream bad, with the reason in errno.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor = -1);
  void setDescriptor(int descriptor) { descriptor_ = descriptor; }
  // The reason the first write that failed gave (errno); 0 while every write has succeeded.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool flushBuffer();

  bool failed(bool written);

  int descriptor_;
  int failure_ = 0;
  char buffer_[65536];
};

// The reason the first failed write of `stream` gave when it writes through a DescriptorBuffer
// (errno); 0 otherwise.
int writeFailureOf(const std::ostream& stream);

// Writes all of `count` bytes to `descriptor`, again after an interruption; false on a failure,
// with the reason in errno.
bool writeAll(int descriptor, const char* text, std::size_t count);

}  // namespace radiata
