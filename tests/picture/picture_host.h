// A scripted host that keeps a copy of the display each time the program asks for a key.
#pragma once

#include <vector>

#include "platform/machine.h"
#include "support/run_game.h"

struct PictureHost : ScriptedHost {
  // The display as it stood at each poll for input, in order.
  std::vector<Display> atKeys;

  void pollInput(Keyboard& keyboard, int timeoutMs) override {
    atKeys.push_back(pc().display);
    ScriptedHost::pollInput(keyboard, timeoutMs);
  }
};
