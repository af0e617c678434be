// SPDX-License-Identifier: MIT
// What blinks on a VGA screen, and when: the text cursor and the blinking colours of the text
// screen.
#pragma once

#include <chrono>

#include "platform/pc/display.h"

// Which of the blinking things are lit at one moment: the text cursor, and the characters in
// the blinking colours 16 to 31 of the text screen.
struct BlinkPhase {
  bool cursorLit = true;
  bool blinkingTextLit = true;
  bool operator==(const BlinkPhase&) const = default;
};

// The VGA's refresh, and the frames of it between two turns of the cursor.
inline constexpr int kRefreshHz = 70;
inline constexpr int kCursorFrames = 8;
// One cycle of the cursor's blink, lit for its first half, from power-on: 228.6 ms.
inline constexpr double kCursorCycleMs = 2.0 * kCursorFrames * 1000 / kRefreshHz;

// The phase after the given time since power-on. The VGA toggles the cursor every 8 and blinking
// text every 16 frames of its 70 Hz refresh.
BlinkPhase blinkPhaseAt(std::chrono::milliseconds sincePowerOn);
// The first time after t at which the phase changes.
std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds t);
// Whether the text screen holds blinking text.
bool hasBlinkingText(const Display& display);
// Whether anything on the display blinks: the cursor, or blinking text on the text screen.
bool hasBlinking(const Display& display);
