/*
 * Gathers a stream's output in a 64 KiB buffer and sends it to a descriptor through one loop that
 * finishes partial writes. Full buffers, flushes and oversized texts all go through that loop. The
 * first errno it leaves is kept, so it can still be asked for after later calls change errno.
 */
#include "batch/descriptor_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace radiata {

bool writeAll(int descriptor, const char* text, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(descriptor, text, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      // A write of zero bytes sets no errno, so a reason is supplied here.
      errno = EIO;
      return false;
    }
    text += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

int writeFailureOf(const std::ostream& stream) {
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
  return buffer ? buffer->failure() : 0;
}

DescriptorBuffer::DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

bool DescriptorBuffer::failed(bool written) {
  if (!written && failure_ == 0) failure_ = errno;
  return !written;
}

bool DescriptorBuffer::flushBuffer() {
  const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
  // Resets pptr(), so the count is taken first; bytes whose write fails are dropped, not sent
  // again.
  setp(buffer_, buffer_ + sizeof buffer_);
  return !failed(writeAll(descriptor_, buffer_, count));
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!flushBuffer()) return traits_type::eof();
  // Given eof there is no character to store, and not_eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize count) {
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (count <= room) {
    std::memcpy(pptr(), text, static_cast<std::size_t>(count));
    // At most 65536, so the count fits pbump's int.
    pbump(static_cast<int>(count));
    return count;
  }
  // More than the buffer holds: what it has first, then the text itself.
  if (!flushBuffer() || failed(writeAll(descriptor_, text, static_cast<std::size_t>(count)))) {
    return 0;
  }
  return count;
}

int DescriptorBuffer::sync() { return flushBuffer() ? 0 : -1; }

}  // namespace radiata
