// SPDX-License-Identifier: MIT
// The VGA's blinking, timed by its 70 Hz refresh.
#include "platform/pc/blink_phase.h"

namespace {

constexpr int kBlinkTextFrames = 16;

}  // namespace

BlinkPhase blinkPhaseAt(std::chrono::milliseconds sincePowerOn) {
  const auto frames = sincePowerOn.count() * kRefreshHz / 1000;
  return {(frames / kCursorFrames) % 2 == 0, (frames / kBlinkTextFrames) % 2 == 0};
}

std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds t) {
  const auto frames = t.count() * kRefreshHz / 1000;
  const auto next = (frames / kCursorFrames + 1) * kCursorFrames;
  // The first whole millisecond that lies in frame `next`.
  return std::chrono::milliseconds((next * 1000 + kRefreshHz - 1) / kRefreshHz);
}

bool hasBlinking(const Display& display) {
  return display.cursorShown() || hasBlinkingText(display);
}

bool hasBlinkingText(const Display& display) {
  if (display.mode() != DisplayMode::Text) return false;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col)
      if (display.cell(row, col).colour >= 16) return true;
  return false;
}
