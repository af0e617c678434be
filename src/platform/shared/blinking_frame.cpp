// SPDX-License-Identifier: MIT
// The blinking of a presented display, kept by the host's clock since the host started, and the
// hosts' wait that keeps it blinking.
#include "platform/shared/blinking_frame.h"

#include <algorithm>

std::chrono::milliseconds BlinkingFrame::sincePowerOn() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(now_() - powerOn_);
}

void BlinkingFrame::present(const Display& display) {
  shown_ = display;
  presented_ = true;
  textBlinks_ = hasBlinkingText(shown_);
  blinking_ = cursorDrawing_ == CursorDrawing::ByHost ? textBlinks_ : hasBlinking(shown_);
  redraw();
}

BlinkPhase BlinkingFrame::drawn() const {
  return {phase_.cursorLit && cursorDrawing_ == CursorDrawing::InFrame,
          phase_.blinkingTextLit || !textBlinks_};
}

void BlinkingFrame::redraw() {
  phase_ = blinking_ ? blinkPhaseAt(sincePowerOn()) : BlinkPhase{};
  renderFrame(shown_, drawn(), frame_);
}

std::chrono::milliseconds BlinkingFrame::sleepAtMost(std::chrono::milliseconds wait) const {
  if (!blinking_) return wait;
  const auto t = sincePowerOn();
  return std::min(wait, std::max(std::chrono::milliseconds(1), nextBlinkChange(t) - t));
}

Region BlinkingFrame::advance() {
  if (!blinking_) return {};
  const BlinkPhase now = blinkPhaseAt(sincePowerOn());
  if (now == phase_) return {};
  const BlinkPhase before = drawn();
  phase_ = now;
  if (drawn() == before) return {};
  return renderBlinking(shown_, drawn(), frame_);
}

CursorMark BlinkingFrame::cursor() const {
  return cursorDrawing_ == CursorDrawing::ByHost ? cursorMark(shown_) : CursorMark{};
}

void sleepBlinking(BlinkingFrame& picture, BlinkingFrame::TimePoint deadline,
                   const std::function<bool(std::chrono::milliseconds)>& sleep,
                   const std::function<void(Region)>& show) {
  const auto& now = picture.clock();
  for (;;) {
    // Up to the deadline, never short of it, so that no round is spent on less than it leaves.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    const bool came = sleep(picture.sleepAtMost(std::max(left, std::chrono::milliseconds(0))));
    show(picture.advance());
    if (came || deadline - now() < std::chrono::milliseconds(1)) return;
  }
}
