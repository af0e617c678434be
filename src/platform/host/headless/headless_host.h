// SPDX-License-Identifier: MIT
// The headless host: a PC with no screen and no keyboard attached, for checking a playback
// where there is no display (bztrd --replay FILE --check SCREENS).
#pragma once

#include <memory>

#include "platform/pc/host.h"
#include "platform/shared/host_options.h"

// Frames go nowhere and time is the machine's own. No key ever comes: a run on it must take its
// keys from a recording and end with it; one that asks the host for a key ends with a report.
class HeadlessHost : public Host {
 public:
  void present(const Display&) override {}
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard&, int) override {}
  void beep() override {}
  TimeOfDay localTime() override { return systemLocalTime(); }
};

// A headless host for a run the command line asks for. It shows and sounds nothing, so it reads
// none of today's options.
std::unique_ptr<Host> openHeadlessHost(const HostOptions& options);
