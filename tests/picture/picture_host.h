// SPDX-License-Identifier: MIT
// A scripted host that keeps a copy of each display it is handed, with its pixels.
#pragma once

#include <vector>

#include "platform/pc/machine.h"
#include "support/run_game.h"

struct PictureHost : ScriptedHost {
  // The display as last presented at each poll for input, in order.
  std::vector<Display> atKeys;

  void present(const Display& display) override {
    shown_ = display;
    ScriptedHost::present(display);
  }
  void pollInput(Keyboard& keyboard, int timeoutMs) override {
    atKeys.push_back(shown_);
    ScriptedHost::pollInput(keyboard, timeoutMs);
  }

 private:
  Display shown_;
};
