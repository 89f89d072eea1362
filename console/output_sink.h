// Where the console's output bytes go: a file descriptor in the program, an in-memory sink in
// tests.
#pragma once

#include <string>
#include <string_view>

namespace radiata {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Writes to a file descriptor, all of it, retrying after interruptions. A write that fails for
// good (a closed pipe, a full disk) drops the bytes: the dialogue goes on as if they were shown.
class DescriptorSink : public OutputSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace radiata
