#include "console/line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace radiata {

std::size_t LineGatherer::take(std::string_view bytes) {
  const std::size_t feed = bytes.find('\n');
  const std::string_view part = bytes.substr(0, feed);
  if (kept_.size() <= maxReplyLength) {
    kept_.append(part.substr(0, maxReplyLength + 1 - kept_.size()));
  }
  if (!part.empty()) {
    length_ += part.size();
    last_ = part.back();
  }
  if (feed == std::string_view::npos) return bytes.size();
  complete_ = true;
  return feed + 1;
}

std::string LineGatherer::finish() {
  std::string reply = std::move(kept_);
  // A carriage return before the line feed is dropped; in a line longer than 256 bytes it lies
  // beyond what the reply keeps anyway.
  if (complete_ && length_ > 0 && last_ == '\r' && length_ == reply.size()) reply.pop_back();
  if (reply.size() > maxReplyLength) reply.resize(maxReplyLength);
  *this = LineGatherer();
  return reply;
}

std::optional<std::string> LineReader::readReply(int, std::string_view) {
  LineGatherer line;
  while (!line.complete()) {
    if (start_ == pending_.size() && !fill()) break;
    start_ += line.take(std::string_view(pending_).substr(start_));
  }
  if (!line.started()) return std::nullopt;
  return line.finish();
}

bool LineReader::fill() {
  if (ended_) return false;
  pending_.resize(blockSize_);
  ssize_t count = 0;
  do {
    count = ::read(fd_, pending_.data(), pending_.size());
  } while (count < 0 && errno == EINTR);
  start_ = 0;
  if (count <= 0) {
    // End of input, or a read that fails for good, which ends the input all the same.
    ended_ = true;
    pending_.clear();
    return false;
  }
  pending_.resize(static_cast<std::size_t>(count));
  return true;
}

}  // namespace radiata
