// SPDX-License-Identifier: MIT
// Whole-number scaling of the emulated screen into a window or a page.
#include "platform/frame_layout.h"

#include <algorithm>

namespace {

// Rows of output pixels per emulated pixel for k columns, so that the frame shows at 4:3:
// round(k * (3 * width) / (4 * height)).
int rowsFor(FrameSize frame, int k) {
  const int numerator = 3 * frame.width * k;
  const int denominator = 4 * frame.height;
  return std::max(1, (2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

Placement placeFrame(FrameSize frame, int areaWidth, int areaHeight) {
  Placement p;
  for (int k = 1; k * frame.width <= areaWidth && rowsFor(frame, k) * frame.height <= areaHeight;
       ++k) {
    p.scaleX = k;
    p.scaleY = rowsFor(frame, k);
  }
  if (p.scaleX > 0) {
    p.width = p.scaleX * frame.width;
    p.height = p.scaleY * frame.height;
  } else {
    p.width = std::max(1, std::min(areaWidth, areaHeight * 4 / 3));
    p.height = std::max(1, p.width * 3 / 4);
  }
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}
