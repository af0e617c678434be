// SPDX-License-Identifier: MIT
// The headless host's one answer to a request for keys, and its opening.
#include "platform/host/headless/headless_host.h"

#include "platform/pc/pc_error.h"

void HeadlessHost::pollInput(Keyboard&, int) {
  endRun(1, "bztrd: the game asks for a key, and without a display there is no one to give it");
}

std::unique_ptr<Host> openHeadlessHost(const HostOptions&) {
  return std::make_unique<HeadlessHost>();
}
