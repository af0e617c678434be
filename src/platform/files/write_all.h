// SPDX-License-Identifier: MIT
// Writing a whole run of bytes to a file descriptor, however the system cuts the writes.
#pragma once

#include <cstddef>
#include <string_view>

// Writes all the bytes to the descriptor: a write cut short is carried on, an interrupted one
// tried again, and a descriptor that takes no more for now is waited on until it does. Safe in
// a signal handler (no allocation, errno kept on success). Returns false, with errno set, when
// a write fails or takes nothing.
bool writeAll(int fd, const char* bytes, std::size_t size);
inline bool writeAll(int fd, std::string_view bytes) {
  return writeAll(fd, bytes.data(), bytes.size());
}
