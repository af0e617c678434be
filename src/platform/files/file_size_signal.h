// SPDX-License-Identifier: MIT
// Keeping the file-size limit's signal from ending the program while the game writes a file.
#pragma once

#include <signal.h>

// While it lives, a write past the file-size limit (ulimit -f) fails with EFBIG, which the game
// reports as "Disk full", instead of ending the program by the limit's signal. What the signal
// did before is put back when it goes.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &old_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction old_ {};
};
