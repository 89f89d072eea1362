/*
 * Sends bytes to a descriptor until none are left, or throws with the system's error text.
 */
#include "console/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace radiata {

OutputFailure::OutputFailure(int errorCode)
    : std::runtime_error(std::string("cannot write the output: ") + std::strerror(errorCode)) {}

void DescriptorSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputFailure(errno);
    }
    // A write may be partial: if 100 of 250 bytes go out, the next pass sends 150.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace radiata
