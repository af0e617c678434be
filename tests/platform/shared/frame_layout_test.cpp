// SPDX-License-Identifier: MIT
// Placing the emulated screen in the window or the page: whole multiples at 4:3, centred, or
// filling the room from a whole multiple smoothed down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/shared/frame_layout.h"

namespace {

std::string where(FrameSize frame, int areaWidth, int areaHeight) {
  return std::to_string(frame.width) + "x" + std::to_string(frame.height) + " in " +
         std::to_string(areaWidth) + "x" + std::to_string(areaHeight);
}

// Whether a picture of `size` pixels drawn at `multiple` each and smoothed (linearly, sampling
// at each output pixel's middle, as a browser or a graphics card does) to `length` pixels shows
// each pixel's exact colour at the output pixel under its middle. The first failing pixel, or -1.
int firstBlendedMiddle(int size, int length, int multiple) {
  const int drawn = size * multiple;
  for (int i = 0; i < size; ++i) {
    // The output pixel under the middle of pixel i: floor((i + 0.5) * length / size).
    const long o = (2L * i + 1) * length / (2L * size);
    // Its middle in the drawn picture, in drawn pixels from the first pixel's middle, times
    // 2*length.
    const long t2 = (2 * o + 1) * drawn - length;
    const long below = std::clamp(t2 / (2L * length), 0L, static_cast<long>(drawn) - 1);
    const bool between = t2 % (2L * length) != 0 && below + 1 < drawn;
    if (below / multiple != i || (between && (below + 1) / multiple != i)) return i;
  }
  return -1;
}

}  // namespace

// Whole multiples at 4:3, centred; Fill keeps those that fill most of the room and otherwise fills
// it from a whole multiple smoothed down.
TEST(FrameLayout, PlacesTheScreen) {
  struct Case {
    Scaling scaling;
    FrameSize frame;
    int areaWidth, areaHeight;
    Placement want;
  };
  const Case cases[] = {
      {Scaling::Whole, {640, 480}, 1280, 960, {0, 0, 1280, 960, 2, 2}},
      {Scaling::Whole, {640, 480}, 1280, 1024, {0, 32, 1280, 960, 2, 2}},
      {Scaling::Whole, {640, 480}, 1000, 700, {180, 110, 640, 480, 1, 1}},
      {Scaling::Whole, {640, 480}, 2560, 1440, {320, 0, 1920, 1440, 3, 3}},
      {Scaling::Whole, {640, 480}, 1280, 800, {320, 160, 640, 480, 1, 1}},
      // 320x200 has pixels 1.2 times as tall as wide: k across, round(1.2 k) down.
      {Scaling::Whole, {320, 200}, 320, 240, {0, 20, 320, 200, 1, 1}},
      {Scaling::Whole, {320, 200}, 1280, 960, {160, 80, 960, 800, 3, 4}},
      {Scaling::Whole, {320, 200}, 1920, 1080, {320, 40, 1280, 1000, 4, 5}},
      {Scaling::Whole, {320, 200}, 1600, 1200, {0, 0, 1600, 1200, 5, 6}},
      {Scaling::Whole, {640, 400}, 1280, 960, {0, 80, 1280, 800, 2, 2}},
      {Scaling::Whole, {640, 400}, 1920, 1600, {0, 0, 1920, 1600, 3, 4}},
      // Too small for even one pixel per pixel: the largest 4:3 picture that fits, smoothed.
      {Scaling::Whole, {640, 480}, 600, 400, {33, 0, 533, 400, 1, 1, true}},
      // Whole multiples that fill the 4:3 picture, or 90% of it and more, stay.
      {Scaling::Fill, {640, 480}, 1280, 960, {0, 0, 1280, 960, 2, 2}},
      {Scaling::Fill, {640, 480}, 1280, 1024, {0, 32, 1280, 960, 2, 2}},
      {Scaling::Fill, {640, 480}, 1400, 1050, {60, 45, 1280, 960, 2, 2}},
      {Scaling::Fill, {320, 200}, 1600, 1200, {0, 0, 1600, 1200, 5, 6}},
      // Full HD: 4x5 would be 89% of the width.
      {Scaling::Fill, {320, 200}, 1920, 1080, {240, 0, 1440, 1080, 5, 6, true}},
      // A laptop's 1280x800: 1x would leave 40% of the height black. 640 -> 1066 is 1.67 per
      // pixel: from 3x each pixel's middle stays its own colour (2x would not).
      {Scaling::Fill, {640, 480}, 1280, 800, {107, 0, 1066, 800, 3, 3, true}},
      // Full HD: 2x fills 89% of the height; 2.25 per pixel from 3x.
      {Scaling::Fill, {640, 480}, 1920, 1080, {240, 0, 1440, 1080, 3, 3, true}},
      // One axis whole, the other smoothed: the text screen's 2x2 is only 83% of the height.
      {Scaling::Fill, {640, 400}, 1280, 960, {0, 0, 1280, 960, 2, 3, true}},
      {Scaling::Fill, {320, 200}, 1280, 960, {0, 0, 1280, 960, 4, 5, true}},
      // Just above one pixel per pixel needs a large multiple to keep the middles sharp.
      {Scaling::Fill, {640, 480}, 720, 540, {0, 0, 720, 540, 9, 9, true}},
      // A phone held upright, at three device pixels per CSS pixel: 390x844 CSS.
      {Scaling::Fill, {640, 480}, 1170, 2532, {0, 827, 1170, 878, 3, 3, true}},
      // Smaller than the frame: smoothed down from the frame itself.
      {Scaling::Fill, {640, 480}, 390, 844, {0, 275, 390, 293, 1, 1, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeFrame(c.frame, c.areaWidth, c.areaHeight, c.scaling), c.want)
        << (c.scaling == Scaling::Fill ? "fill " : "whole ")
        << where(c.frame, c.areaWidth, c.areaHeight);
}

// Every area from a little above the frame to four times it: the picture takes at least 90% of
// the limiting side, keeps the shape of a 4:3 monitor when smoothed, and then shows every emulated
// pixel's exact colour at its middle wherever it has more output pixels than emulated ones.
TEST(FrameLayout, FillIsSharpAndFillsAtEverySize) {
  for (const FrameSize frame : {FrameSize{640, 480}, FrameSize{320, 200}, FrameSize{640, 400}}) {
    for (int w = frame.width + 1; w <= 4 * frame.width; w += 7) {
      for (const int h : {w * 3 / 4, w * 9 / 16, w * 10 / 16, w}) {
        if (h <= frame.height) continue;
        const Placement p = placeFrame(frame, w, h, Scaling::Fill);
        const std::string at = where(frame, w, h);
        ASSERT_GE(p.x, 0) << at;
        ASSERT_GE(p.y, 0) << at;
        ASSERT_LE(p.x + p.width, w) << at;
        ASSERT_LE(p.y + p.height, h) << at;
        const bool widthLimits = w * 3 <= h * 4;
        if (widthLimits)
          EXPECT_GE(p.width * 10, w * 9) << at;
        else
          EXPECT_GE(p.height * 10, h * 9) << at;
        EXPECT_GE(p.scaleX * frame.width, p.width) << at;
        EXPECT_GE(p.scaleY * frame.height, p.height) << at;
        if (!p.smooth) {
          EXPECT_EQ(p.width, p.scaleX * frame.width) << at;
          EXPECT_EQ(p.height, p.scaleY * frame.height) << at;
          continue;
        }
        EXPECT_NEAR(p.width * 3, p.height * 4, 4) << at;
        // An axis with fewer output pixels than emulated ones cannot keep them all.
        if (p.width > frame.width) {
          EXPECT_EQ(firstBlendedMiddle(frame.width, p.width, p.scaleX), -1) << at;
        }
        if (p.height > frame.height) {
          EXPECT_EQ(firstBlendedMiddle(frame.height, p.height, p.scaleY), -1) << at;
        }
      }
    }
  }
}

// The next whole multiple alone would blend some middles where a pixel is under two output
// pixels wide; the multiple chosen never does, and is the next whole one from two pixels up.
TEST(FrameLayout, SharpMultiple) {
  struct Case {
    int size, length, want;
  };
  const Case cases[] = {
      {640, 640, 1},  {640, 500, 1}, {640, 1280, 2}, {640, 1066, 3},
      {640, 1440, 3}, {640, 720, 9}, {480, 1080, 3}, {200, 1000, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sharpMultiple(c.size, c.length), c.want) << c.size << " to " << c.length;
    if (c.length > c.size) {
      EXPECT_EQ(firstBlendedMiddle(c.size, c.length, c.want), -1) << c.size << " to " << c.length;
    }
  }
  EXPECT_NE(firstBlendedMiddle(640, 1066, 2), -1);
}

// The pad's line beneath the screen: in the room below it, at the size of the screen's
// characters or as large as the room allows, centred, cut to the area's width.
TEST(FrameLayout, PlacesTheStripBeneathTheScreen) {
  const struct {
    const char* name;
    Placement frame;
    int width, height, length;
    StripPlace want;
  } cases[] = {
      {"no room below: none", {0, 0, 640, 480, 1, 1}, 640, 480, 10, {}},
      {"room for less than a row: none", {0, 0, 640, 480, 1, 1}, 640, 495, 10, {}},
      {"a row's room, centred", {0, 60, 640, 480, 1, 1}, 640, 600, 10, {280, 562, 1, 10}},
      {"at the screen's own size", {0, 0, 1280, 960, 2, 2}, 1280, 1100, 4, {608, 1014, 2, 4}},
      {"smaller when the room is", {0, 0, 1280, 960, 2, 2}, 1280, 980, 4, {624, 962, 1, 4}},
      {"cut to the width", {0, 0, 640, 480, 1, 1}, 640, 500, 100, {0, 482, 1, 80}},
      {"nothing to show", {0, 0, 640, 480, 1, 1}, 640, 600, 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(placeStrip(c.frame, c.width, c.height, c.length), c.want) << c.name;
}
