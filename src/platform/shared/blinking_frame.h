// SPDX-License-Identifier: MIT
// The picture a pixel host shows and keeps blinking: the display as last presented, drawn as the
// VGA shows it, redrawn where it blinks as the VGA's refresh moves the blinking on.
#pragma once

#include <chrono>

#include "platform/pc/blink_phase.h"
#include "platform/pc/display.h"
#include "platform/shared/vga_frame.h"

class BlinkingFrame {
 public:
  using Clock = std::chrono::steady_clock;

  // Takes the display as it is now and draws all of it at this moment of the blinking.
  void present(const Display& display);
  // Whether anything has been presented yet.
  bool presented() const { return presented_; }
  // The picture as last drawn.
  const Frame& frame() const { return frame_; }
  // Draws the whole picture again (the host lost what it had shown).
  void redraw();

  // The longest a host may sleep, at most `wait`, before the blinking changes (never below a
  // millisecond while something blinks, so a host never spins).
  std::chrono::milliseconds sleepAtMost(std::chrono::milliseconds wait) const;
  // Moves the blinking on to this moment: redraws what blinks when its phase has changed and
  // returns the region redrawn; empty when nothing changed.
  Region advance();

 private:
  std::chrono::milliseconds sincePowerOn() const;

  Display shown_;
  bool presented_ = false;
  bool blinking_ = false;
  BlinkPhase phase_{};
  Frame frame_;
  Clock::time_point powerOn_ = Clock::now();
};
