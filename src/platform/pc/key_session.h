// SPDX-License-Identifier: MIT
// What the PC asks of a session of the run (a recording made or played back, screens kept) at
// its key polls, so that the PC knows no session file.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/pc/keyboard.h"

class KeySession {
 public:
  // The clock reading of the run: the recorded one in a playback, else the host's first.
  virtual TimeOfDay clock(Host& host) = 0;
  // True while the recording being played back still has keys.
  virtual bool playsBack() = 0;
  // How many milliseconds poll `poll` waits to keep the recording's pace; 0 when it is due.
  virtual int msUntil(std::uint64_t poll) = 0;
  // The recorded key for poll `poll`, if it has one (`waiting`: the game waits for a key).
  virtual std::optional<Key> replayedKey(std::uint64_t poll, bool waiting) = 0;
  // A key reached the game at poll `poll`, with this screen.
  virtual void keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) = 0;
  // The run ended on this screen.
  virtual void runEnded(const Display& display) = 0;

 protected:
  ~KeySession() = default;
};
