// SPDX-License-Identifier: MIT
// The picture a pixel host shows and keeps blinking: the display as last presented, drawn as the
// VGA shows it, redrawn where it blinks as the VGA's refresh moves the blinking on.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "platform/pc/blink_phase.h"
#include "platform/pc/display.h"
#include "platform/shared/vga_frame.h"

// Who draws the cursor: the frame itself, or the host over the frame, blinking it by itself (the
// page's element), so that a screen where only the cursor blinks needs no new frame and no wake.
enum class CursorDrawing { InFrame, ByHost };

class BlinkingFrame {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;

  // Keeps the blinking by the host's clock (Host::now()), from this moment on.
  explicit BlinkingFrame(Clock now, CursorDrawing cursor = CursorDrawing::InFrame)
      : cursorDrawing_(cursor), now_(std::move(now)), powerOn_(now_()) {}

  // Takes the display as it is now and draws all of it at this moment of the blinking.
  void present(const Display& display);
  // Whether anything has been presented yet.
  bool presented() const { return presented_; }
  // The picture as last drawn.
  const Frame& frame() const { return frame_; }
  // The clock the blinking keeps time by.
  const Clock& clock() const { return now_; }
  // Draws the whole picture again (the host lost what it had shown).
  void redraw();

  // The longest a host may sleep, at most `wait`, before the blinking changes (never below a
  // millisecond while something blinks, so a host never spins).
  std::chrono::milliseconds sleepAtMost(std::chrono::milliseconds wait) const;
  // Moves the blinking on to this moment: redraws what blinks when its phase has changed and
  // returns the region redrawn; empty when nothing in the frame changed.
  Region advance();
  // The cursor a host that draws it shows over the frame, lit for the first half of each cycle
  // since power-on (kCursorCycleMs): an empty underline while it is hidden.
  CursorMark cursor() const;
  // The time since the blinking began.
  std::chrono::milliseconds sincePowerOn() const;

 private:
  // The phase as the frame shows it: the host's cursor always dark, and text that does not
  // blink always lit.
  BlinkPhase drawn() const;

  CursorDrawing cursorDrawing_;
  Display shown_;
  bool presented_ = false;
  bool blinking_ = false;
  bool textBlinks_ = false;
  BlinkPhase phase_{};
  Frame frame_;
  Clock now_;
  TimePoint powerOn_;
};

// Lets time pass until `deadline` as a pixel host does, in rounds that each end by the
// blinking's next change: each round calls sleep(ms), the host's own sleep of up to ms
// milliseconds, which takes what arrives meanwhile; then show() gets what blinked. Ends after
// a round whose sleep returned true (what the host waited for came) or at the deadline.
void sleepBlinking(BlinkingFrame& picture, BlinkingFrame::TimePoint deadline,
                   const std::function<bool(std::chrono::milliseconds)>& sleep,
                   const std::function<void(Region)>& show);
