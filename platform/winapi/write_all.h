// Writing a whole buffer to a file descriptor.
//
// Layer addition: the whole of this file (namespace platform).
// Leaves out: non-blocking descriptors (EAGAIN is a failure).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform {

// write() until every byte is out; interruptions are retried.  False on
// the first failure, with errno telling why (ENOSPC where the system wrote
// nothing and gave no reason).
inline bool WriteAll(int fd, const void* data, std::size_t size) {
  auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= std::size_t(n);
  }
  return true;
}

}  // namespace platform
