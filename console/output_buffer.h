// The console's output on its way to the sink: characters added at the end, then sent on and
// cleared. Text can also be written straight into room at the end, so that a table field is
// formatted where it will be sent from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace radiata {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::size_t capacity)
      : chars_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}

  std::string_view view() const { return {chars_.get(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

  void append(std::string_view text) {
    std::copy(text.begin(), text.end(), room(text.size()));
    size_ += text.size();
  }
  void append(std::size_t count, char c) {
    std::memset(room(count), c, count);
    size_ += count;
  }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }

  // Room for `count` characters at the end, valid until the next change; `commit` then adds the
  // first `written` of them.
  char* room(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    return chars_.get() + size_;
  }
  void commit(std::size_t written) { size_ += written; }

 private:
  void grow(std::size_t count) {
    std::size_t capacity = capacity_ * 2;
    while (capacity - size_ < count) capacity *= 2;
    auto chars = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(chars.get(), chars_.get(), size_);
    chars_ = std::move(chars);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> chars_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

}  // namespace radiata
