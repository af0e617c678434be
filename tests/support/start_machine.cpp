// SPDX-License-Identifier: MIT
// The emulated PC powered on with a host.
#include "support/start_machine.h"

#include <chrono>
#include <thread>

#include "platform/pc/machine.h"
#include "record/run.h"

void startMachine(ScriptedHost& host) { Run::start(host); }

void startEditingOn(Host& host) {
  Run::start(host);
  Display& d = pc().display;
  d.setMode(DisplayMode::Vga12);
  d.putChar(9, 1, 'a', 7);
  d.showCursor(true);
  // Column 2 is the cell just after the "a" in column 1.
  d.setCursor(9, 2);
  pc().takeKey();
}

void pollAfterAFrame(const std::function<void()>& change) {
  // At 60 frames a second a frame lasts about 16.7 ms, so 20 ms outlasts it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  change();
  pc().takeKey();
}
