// A failure of the program's arithmetic or of reading a number: it carries the error number that
// the error report shows, and is raised where it happens and caught by the dialogue's error trap
// (or, for a reply being converted, by the prompt itself).
#pragma once

#include <exception>

namespace radiata {

namespace error {
inline constexpr int illegalFunctionCall = 5;
inline constexpr int overflow = 6;
inline constexpr int divisionByZero = 11;
inline constexpr int typeMismatch = 13;
}  // namespace error

class Failure : public std::exception {
 public:
  explicit Failure(int errorNumber) noexcept : errorNumber_(errorNumber) {}
  int errorNumber() const noexcept { return errorNumber_; }
  const char* what() const noexcept override { return "arithmetic failure"; }

 private:
  int errorNumber_;
};

[[noreturn]] inline void fail(int errorNumber) { throw Failure(errorNumber); }

}  // namespace radiata
