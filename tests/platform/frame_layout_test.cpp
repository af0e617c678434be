// SPDX-License-Identifier: MIT
// Placing the emulated screen in the window: whole multiples at 4:3, centred.
#include <gtest/gtest.h>

#include "platform/frame_layout.h"

TEST(FrameLayout, WholeMultiplesAtFourToThree) {
  struct Case {
    FrameSize frame;
    int areaWidth, areaHeight;
    Placement want;
  };
  const Case cases[] = {
      {{640, 480}, 1280, 960, {0, 0, 1280, 960, 2, 2}},
      {{640, 480}, 1280, 1024, {0, 32, 1280, 960, 2, 2}},
      {{640, 480}, 1000, 700, {180, 110, 640, 480, 1, 1}},
      {{640, 480}, 2560, 1440, {320, 0, 1920, 1440, 3, 3}},
      // 320x200 has pixels 1.2 times as tall as wide: k across, round(1.2 k) down.
      {{320, 200}, 320, 240, {0, 20, 320, 200, 1, 1}},
      {{320, 200}, 1280, 960, {160, 80, 960, 800, 3, 4}},
      {{320, 200}, 1920, 1080, {320, 40, 1280, 1000, 4, 5}},
      {{320, 200}, 1600, 1200, {0, 0, 1600, 1200, 5, 6}},
      {{640, 400}, 1280, 960, {0, 80, 1280, 800, 2, 2}},
      {{640, 400}, 1920, 1600, {0, 0, 1920, 1600, 3, 4}},
      // Too small for even one pixel per pixel: the largest 4:3 picture that fits.
      {{640, 480}, 600, 400, {33, 0, 533, 399, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeFrame(c.frame, c.areaWidth, c.areaHeight), c.want)
        << c.frame.width << "x" << c.frame.height << " in " << c.areaWidth << "x" << c.areaHeight;
}
