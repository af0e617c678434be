// SPDX-License-Identifier: MIT
// The file-size limit's signal ignored for the whole run.
#include "platform/files/file_size_signal.h"

#include <signal.h>

void ignoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}
