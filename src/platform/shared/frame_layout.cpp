// SPDX-License-Identifier: MIT
// Whole-number and sharp filling scaling of the emulated screen into a window or a page.
#include "platform/shared/frame_layout.h"

#include <algorithm>

namespace {

// Whole multiples are kept in Fill when they reach this share of the 4:3 picture in tenths:
// closer than that, the last tenth is not worth the slight softness of smoothing.
constexpr int kWholeEnoughTenths = 9;

// Rows of output pixels per emulated pixel for k columns, so that the frame shows at 4:3:
// round(k * (3 * width) / (4 * height)).
int rowsFor(FrameSize frame, int k) {
  const int numerator = 3 * frame.width * k;
  const int denominator = 4 * frame.height;
  return std::max(1, (2 * numerator + denominator) / (2 * denominator));
}

Placement centred(Placement p, int areaWidth, int areaHeight) {
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}

bool wholeEnough(int whole, int fitted) { return whole * 10 >= fitted * kWholeEnoughTenths; }

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

int sharpMultiple(int size, int length) {
  if (length <= size) return 1;
  // Smoothing s*size pixels down to length blends only the output pixels whose middle lies
  // within 0.5/s emulated pixels of an edge; the output pixel at an emulated pixel's middle is at
  // least 0.5 - 0.5*size/length from either edge. So s >= length / (length - size) keeps it whole.
  return std::max(ceilDiv(length, size), ceilDiv(length, length - size));
}

Placement placeFrame(FrameSize frame, int areaWidth, int areaHeight, Scaling scaling) {
  Placement whole;
  whole.scaleX = 0;
  for (int k = 1; k * frame.width <= areaWidth && rowsFor(frame, k) * frame.height <= areaHeight;
       ++k) {
    whole.scaleX = k;
    whole.scaleY = rowsFor(frame, k);
  }
  whole.width = whole.scaleX * frame.width;
  whole.height = whole.scaleY * frame.height;

  // The largest 4:3 picture the area holds.
  Placement fitted;
  fitted.width = std::max(1, std::min(areaWidth, areaHeight * 4 / 3));
  fitted.height = std::max(1, std::min(areaHeight, (fitted.width * 3 * 2 + 4) / 8));

  const bool useWhole =
      whole.scaleX > 0 && (scaling == Scaling::Whole || (wholeEnough(whole.width, fitted.width) &&
                                                         wholeEnough(whole.height, fitted.height)));
  if (useWhole) return centred(whole, areaWidth, areaHeight);
  fitted.scaleX = sharpMultiple(frame.width, fitted.width);
  fitted.scaleY = sharpMultiple(frame.height, fitted.height);
  fitted.smooth =
      fitted.scaleX * frame.width != fitted.width || fitted.scaleY * frame.height != fitted.height;
  return centred(fitted, areaWidth, areaHeight);
}

StripPlace placeStrip(const Placement& frame, int areaWidth, int areaHeight, int length) {
  constexpr int kGlyphWidth = 8;
  constexpr int kGlyphHeight = 16;
  constexpr int kScreenHeight = 480;  // the 30 rows of 16 pixels the screen's characters fill
  const int room = areaHeight - (frame.y + frame.height);
  const int scale = std::min(std::max(1, frame.height / kScreenHeight), room / kGlyphHeight);
  if (scale < 1 || length <= 0) return {};
  const int chars = std::min(length, areaWidth / (kGlyphWidth * scale));
  return {(areaWidth - chars * kGlyphWidth * scale) / 2,
          frame.y + frame.height + (room - kGlyphHeight * scale) / 2, scale, chars};
}
