// What a VGA monitor shows of the emulated display: every mode turned into RGB pixels.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/display.h"

// The screen of a mode in pixels: 640x480 in modes 11h and 12h, 320x200 in mode 13h, and
// 640x400 on the start-up text screen (80x25 cells of 8x16 pixels).
struct FrameSize {
  int width = 0;
  int height = 0;
  bool operator==(const FrameSize&) const = default;
};
FrameSize frameSize(DisplayMode mode);

// A 6-bit DAC component widened to 8 bits: c * 255 / 63, rounded to the nearest.
std::uint8_t widenComponent(std::uint8_t component);
// A palette colour as 0x00RRGGBB.
std::uint32_t rgbOf(Rgb6 colour);

// Which of the blinking things are lit at one moment: the text cursor, and the characters in
// the blinking colours 16 to 31 of the text screen.
struct BlinkPhase {
  bool cursorLit = true;
  bool blinkingTextLit = true;
  bool operator==(const BlinkPhase&) const = default;
};
// The phase after the given time since power-on. The VGA toggles the cursor every 8 and blinking
// text every 16 frames of its 70 Hz refresh.
BlinkPhase blinkPhaseAt(std::chrono::milliseconds sincePowerOn);
// The first time after t at which the phase changes.
std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds t);
// Whether anything on the display blinks: the cursor, or blinking text on the text screen.
bool hasBlinking(const Display& display);

// A rectangle of pixels.
struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Region&) const = default;
};

// An RGB picture: pixels as 0x00RRGGBB, row by row from the top.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const Frame&) const = default;
};

// Draws the display into frame at its mode's own size: text cells with their code page 437
// glyph in the cell's colour over colour 0, other cells with the framebuffer's pixels, all
// through the current palette, and the cursor as an underline in the text colour while shown.
void renderFrame(const Display& display, BlinkPhase phase, Frame& frame);
// Redraws only what blinks (the cursor's cell, blinking text) in a frame that renderFrame drew
// from the same display, for another moment of the blinking. Returns the region redrawn.
Region renderBlinking(const Display& display, BlinkPhase phase, Frame& frame);
