// Where the console's output bytes go: a file descriptor in the program, an in-memory sink in
// tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace radiata {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Output that could not be written: the program cannot go on, since nobody sees what it says.
// what() names the cause: "cannot write the output: No space left on device".
class OutputFailure : public std::runtime_error {
 public:
  explicit OutputFailure(int errorCode);
};

// Writes to a file descriptor, all of it, retrying after interruptions. A write that fails for
// good (a full disk, a closed descriptor, a pipe whose reader has gone where SIGPIPE is ignored)
// raises OutputFailure at once.
class DescriptorSink : public OutputSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace radiata
