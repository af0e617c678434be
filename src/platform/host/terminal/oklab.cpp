// SPDX-License-Identifier: MIT
// OKLab from sRGB through linear light.
#include "platform/host/terminal/oklab.h"

#include <cmath>

#include "platform/host/terminal/srgb_light.h"

// Takes linear light, not sRGB values, which toOklab converts first. Each row of the first matrix
// adds up to 1, so equal red, green and blue give equal roots, and a and b come out as practically
// 0: greys differ in l alone.
Oklab linearToOklab(float r, float g, float b) {
  // The published matrices of OKLab: linear sRGB to cone responses, their cube roots to Lab.
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return Oklab{0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
               1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
               0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Oklab toOklab(Rgb8 c) {
  return linearToOklab(static_cast<float>(linearLight(c.red)),
                       static_cast<float>(linearLight(c.green)),
                       static_cast<float>(linearLight(c.blue)));
}

// The straight-line distance over all three axes: differences of 0.03 in l and 0.04 in a make
// 0.05.
float oklabDistance(const Oklab& x, const Oklab& y) {
  const float dl = x.l - y.l;
  const float da = x.a - y.a;
  const float db = x.b - y.b;
  return std::sqrt(dl * dl + da * da + db * db);
}

// Sums linear light, not sRGB values, whose mean would come out too dark. The division waits until
// lab(), so colours can still be added after a mean was read.
void LightMean::add(Rgb8 c) {
  red_ += linearLight(c.red);
  green_ += linearLight(c.green);
  blue_ += linearLight(c.blue);
  ++count_;
}

Oklab LightMean::lab() const {
  // Without this an empty mean would divide zero by zero and give NaN.
  if (count_ == 0) return linearToOklab(0, 0, 0);
  return linearToOklab(static_cast<float>(red_ / count_), static_cast<float>(green_ / count_),
                       static_cast<float>(blue_ / count_));
}
