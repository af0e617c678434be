// SPDX-License-Identifier: MIT
// The blinking of a presented display, kept by its own clock since the host started.
#include "platform/shared/blinking_frame.h"

#include <algorithm>

std::chrono::milliseconds BlinkingFrame::sincePowerOn() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - powerOn_);
}

void BlinkingFrame::present(const Display& display) {
  shown_ = display;
  presented_ = true;
  blinking_ = hasBlinking(shown_);
  redraw();
}

void BlinkingFrame::redraw() {
  phase_ = blinking_ ? blinkPhaseAt(sincePowerOn()) : BlinkPhase{};
  renderFrame(shown_, phase_, frame_);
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
  phase_ = now;
  return renderBlinking(shown_, phase_, frame_);
}
