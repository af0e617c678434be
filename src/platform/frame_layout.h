// SPDX-License-Identifier: MIT
// Where the emulated screen goes in a window or a page: whole-number scaling at the shape of a 4:3
// monitor.
#pragma once

#include "platform/vga_frame.h"

// The frame's place in the output area, in output pixels. scaleX and scaleY are the whole
// multiples each emulated pixel is drawn at; both are 0 when even one output pixel per emulated
// pixel does not fit and the frame is shrunk instead.
struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int scaleX = 0;
  int scaleY = 0;
  bool operator==(const Placement&) const = default;
};

// Every mode fills the same 4:3 picture on a VGA monitor, so 640x480 has square pixels while
// 320x200 and the 640x400 text screen have pixels 1.2 times as tall as wide. The frame is drawn
// at the largest whole multiple k across that fits, with round(k * 1.2) down for those modes,
// centred in the area. An area smaller than the frame gets the largest 4:3 picture that fits.
Placement placeFrame(FrameSize frame, int areaWidth, int areaHeight);
