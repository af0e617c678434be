// SPDX-License-Identifier: MIT
// Where the emulated screen goes in a window or a page, at the shape of a 4:3 monitor: by whole
// multiples, or filling the room sharply.
#pragma once

#include "platform/shared/vga_frame.h"

// How the screen is fitted into the room it has.
enum class Scaling {
  Whole,  // whole multiples only, each emulated pixel a block of output pixels
  Fill,   // whole multiples when they fill most of the room; otherwise filled, sharply
};

// The frame's place in the output area, in output pixels. The frame is drawn at scaleX x scaleY
// output pixels per emulated pixel (each a block of one colour); when smooth, that picture is
// then scaled smoothly down to width x height, otherwise it is exactly width x height.
struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int scaleX = 1;
  int scaleY = 1;
  bool smooth = false;
  bool operator==(const Placement&) const = default;
};

// Every mode fills the same 4:3 picture on a VGA monitor, so 640x480 has square pixels while
// 320x200 and the 640x400 text screen have pixels 1.2 times as tall as wide. Whole multiples:
// the largest k across that fits, with round(k * 1.2) down for those modes, centred. Fill: those
// whole multiples when they reach at least 90% of the largest 4:3 picture the area holds in both
// directions; otherwise that 4:3 picture, drawn from the smallest whole multiple at least as
// large whose smoothing leaves the middle pixel of every emulated pixel its exact colour. An area
// smaller than the frame gets the largest 4:3 picture that fits, smoothed, in either scaling.
Placement placeFrame(FrameSize frame, int areaWidth, int areaHeight,
                     Scaling scaling = Scaling::Whole);

// The whole multiple an axis of `size` emulated pixels is drawn at before it is smoothed to
// `length` output pixels: at least length / size, and large enough that the output pixel at the
// middle of each emulated pixel is not blended with its neighbours (possible whenever length
// exceeds size). 1 when length is at most size.
int sharpMultiple(int size, int length);

// A line of text beneath the frame, in the room the frame leaves below it: the VGA's 8x16
// characters drawn at `scale` output pixels per pixel, from (x, y), `chars` of them. Scale 0:
// there is no room for it.
struct StripPlace {
  int x = 0;
  int y = 0;
  int scale = 0;
  int chars = 0;
  bool operator==(const StripPlace&) const = default;
};

// Where a line of `length` characters goes beneath the frame at `frame` in an area of
// areaWidth x areaHeight: at the size of the screen's own characters (the frame's height over
// 480, at least 1) or smaller to fit the room, centred in the room and across the area, cut to
// the characters the area's width holds.
StripPlace placeStrip(const Placement& frame, int areaWidth, int areaHeight, int length);
