// SPDX-License-Identifier: MIT
// A limit on the size of the files the test process writes, as "ulimit -f" sets one.
#pragma once

#include <sys/resource.h>

#include <csignal>

// Files longer than this many bytes cannot be written while it lives, as under "ulimit -f". The
// limit's signal is ignored, as the program ignores it for its whole run (see
// ignoreFileSizeSignal), so a write past the limit fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*previousHandler_)(int);
};
