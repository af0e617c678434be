// SPDX-License-Identifier: MIT
// Playing with a gamepad: what each button gives the PC's keyboard, by what the game asks for and
// offers, and the one line the pad shows the player (its highlight, its question).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/host.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/offers.h"

// The buttons the game has a use for: the d-pad (or the left stick), A, B and Start.
enum class PadButton { Up, Down, Left, Right, A, B, Start };

class GamepadPlay {
 public:
  using Clock = std::chrono::steady_clock;
  // A direction held down on the map walks on, as a key held down repeats: first after the
  // delay, then at each interval.
  static constexpr std::chrono::milliseconds kRepeatDelay{300};
  static constexpr std::chrono::milliseconds kRepeatInterval{120};

  // What the game asks for now, and the answers it offers (see Host::expect and Host::offer):
  // a new question takes the highlight to its first answer and drops a question of the pad's.
  void expect(InputKind kind);
  void offer(const Offers& offers);

  // The keys a press gives. Where answers are offered the d-pad moves the highlight among them and
  // A gives the highlighted one (a line's text wiped first, then the answer and Enter). On the
  // map (keys polled) the d-pad walks (8 2 4 6), Start saves (s) and B asks first and is Escape
  // when pressed again. Elsewhere A is Enter (any key, or a line's end) and B Escape. `now` is
  // when it was pressed.
  std::vector<Key> press(PadButton button, Clock::time_point now = {});
  // The button has come up: a direction held on the map stops walking.
  void release(PadButton button);
  // The keys a direction held down on the map gives again by now (see kRepeatDelay); a new
  // question, or leaving the map, lets go of it.
  std::vector<Key> repeat(Clock::time_point now);

  // The line the pad shows: the answers offered, the highlighted one in brackets, or the pad's
  // question; empty when there is nothing to show. In the game's characters (code page 437).
  std::string line() const;

 private:
  InputKind kind_ = InputKind::AnyKey;
  Offers offers_;
  std::size_t chosen_ = 0;
  bool askingToEnd_ = false;       // B was pressed once on the map
  std::optional<PadButton> held_;  // the direction held down on the map
  Clock::time_point nextRepeat_{};
};
