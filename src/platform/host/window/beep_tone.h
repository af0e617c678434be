// SPDX-License-Identifier: MIT
// The PC speaker's beep, played through the sound device.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

// The samples of the beep at the given rate: a square wave of 800 Hz for a quarter second.
std::vector<std::int16_t> beepSamples(int sampleRate);

// Plays beeps. The sound device is opened for a beep and given back once it has sounded, so a
// game that does not beep holds none. Without a sound device the beep is silently skipped.
class Beeper {
 public:
  Beeper() = default;
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;
  ~Beeper();

  // Starts a beep, unless one is still sounding.
  void beep();
  // Closes the sound device when the last beep has sounded; called from the host's event loop.
  void tidy();

 private:
  bool openDevice();

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  bool audioStarted_ = false;
  bool unavailable_ = false;
  std::chrono::steady_clock::time_point releaseAt_{};
};
