// SPDX-License-Identifier: MIT
// What a VGA monitor shows of the emulated display: every mode turned into RGB pixels, for any
// host that shows pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/blink_phase.h"
#include "platform/pc/display.h"

// The screen of a mode in pixels: 640x480 in modes 11h and 12h, 320x200 in mode 13h, and
// 640x400 on the start-up text screen (80x25 cells of 8x16 pixels).
struct FrameSize {
  int width = 0;
  int height = 0;
  bool operator==(const FrameSize&) const = default;
};
FrameSize frameSize(DisplayMode mode);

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

// The cursor as the VGA draws it while lit: an underline of the cell's last two pixel rows in
// the text colour, as 0x00RRGGBB.
struct CursorMark {
  Region underline;
  std::uint32_t rgb = 0;
  bool operator==(const CursorMark&) const = default;
};
// The display's cursor; an empty underline while the cursor is hidden.
CursorMark cursorMark(const Display& display);

// Draws the display into frame at its mode's own size, through the current palette: in the
// graphics modes the framebuffer (which holds the text as well), on the text screen each cell's
// code page 437 glyph in its colour over colour 0; then the cursor as an underline in the text
// colour while shown.
void renderFrame(const Display& display, BlinkPhase phase, Frame& frame);
// Redraws only what blinks (the cursor's cell, blinking text) in a frame that renderFrame drew
// from the same display, for another moment of the blinking. Returns the region redrawn.
Region renderBlinking(const Display& display, BlinkPhase phase, Frame& frame);
