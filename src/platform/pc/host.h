// SPDX-License-Identifier: MIT
// The one small interface through which the emulated PC meets the real machine.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/pc/display.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/offers.h"

// The local time of day, as the PC's clock gives it.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// The shortest time between two frames while the display keeps changing: about 60 a second, as
// a monitor shows them.
inline constexpr std::chrono::milliseconds kFrameInterval{16};

// What the game asks of the keyboard: any key to go on (a picture, a notice), keys polled while it
// goes on without waiting (the walk, the flashing screen), or the keys of a typed line.
enum class InputKind { AnyKey, Polled, Line };

// A host shows the display and feeds the keyboard, like a minimal terminal library.
class Host {
 public:
  virtual ~Host() = default;
  // Shows the display as it is now; a host sends only what changed since its last frame.
  virtual void present(const Display& display) = 0;
  // Moves the keys that have arrived into the keyboard. When none has, waits up to timeoutMs
  // for one (0: do not wait).
  virtual void pollInput(Keyboard& keyboard, int timeoutMs) = 0;
  // Lets about ms milliseconds pass; keys typed meanwhile go into the keyboard.
  virtual void pause(Keyboard& keyboard, int ms) = 0;
  virtual void beep() = 0;
  // The game has begun asking for input of this kind: told at each change, before the poll or
  // wait, so that a host can offer controls to match (the page's touch controls).
  virtual void expect(InputKind /*kind*/) {}
  // The answers the game takes at the input it asks for now (a menu's choices, the Enter a wait
  // takes; empty: none named, anything may be typed): told at each change, before expect().
  virtual void offer(const Offers& /*offers*/) {}
  // The game has named the screen it shows (empty: a screen it has not named), and said in one
  // line what a reader hears of it in place of its lines (empty: its lines are read), so that a
  // host can label it for those who cannot see it. Told at each change.
  virtual void nameScreen(std::string_view /*label*/, std::string_view /*summary*/) {}
  virtual TimeOfDay localTime() = 0;
  // The time that paces the frames; a host on a real machine keeps its steady clock.
  virtual std::chrono::steady_clock::time_point now() { return std::chrono::steady_clock::now(); }
};

// The machine's own local time of day (whole hundredths), for hosts on a real machine.
TimeOfDay systemLocalTime();
