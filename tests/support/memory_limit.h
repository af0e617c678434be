// SPDX-License-Identifier: MIT
// Steps run where memory is short: in a child whose address space may grow only so far.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <new>

// The address sanitizer reserves far more address space than any limit such a test sets.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Runs the step in a child process whose address space may grow by only `headroom` bytes beyond
// what it has now. Returns the step's exit status (0 to 2 are the step's own), 3 when memory ran
// out, 4 when the limit could not be set, 100 + the signal that ended the child.
inline int underMemoryLimit(std::size_t headroom, const std::function<int()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const auto now = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{now + headroom, now + headroom};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
    try {
      ::_exit(step());
    } catch (const std::bad_alloc&) {
      ::_exit(3);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}
