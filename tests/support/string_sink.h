// An output sink that collects everything written, for tests.
#pragma once

#include <string>
#include <string_view>

#include "console/output_sink.h"

namespace radiata {

class StringSink : public OutputSink {
 public:
  void write(std::string_view bytes) override { text_.append(bytes); }
  const std::string& text() const { return text_; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

}  // namespace radiata
