// SPDX-License-Identifier: MIT
// A host for the tools and benchmarks that show a picture with the game's own viewer: it keeps
// the display as it stands when the viewer asks for its key, and answers with a key at once.
#pragma once

#include <optional>

#include "platform/pc/host.h"
#include "platform/pc/machine.h"

struct CaptureHost : Host {
  std::optional<Display> shown;  // the display at the first wait for a key
  void present(const Display&) override {}
  void pollInput(Keyboard& keyboard, int) override {
    if (!shown) shown = pc().display;
    keyboard.push(Key{" "});
  }
  void pause(Keyboard&, int) override {}
  void beep() override {}
  TimeOfDay localTime() override { return {}; }
};
