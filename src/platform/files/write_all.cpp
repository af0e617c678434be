// SPDX-License-Identifier: MIT
// Writing every byte: the loop every writer of the program shares.
#include "platform/files/write_all.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>

bool writeAll(int fd, const char* bytes, std::size_t size) {
  const int savedErrno = errno;
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor that does not block (a terminal set so by someone else): wait until it
      // takes bytes again instead of spinning.
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // a write that takes nothing would loop for ever
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  errno = savedErrno;
  return true;
}
