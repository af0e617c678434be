// SPDX-License-Identifier: MIT
// The OKLab colour space, where distances follow what the eye sees.
#pragma once

#include "platform/pc/dac_colour.h"

// A colour in OKLab: lightness l (0 black to 1 white), then a (green to red) and b (blue to
// yellow).
struct Oklab {
  float l = 0;
  float a = 0;
  float b = 0;
};

// The OKLab form of an sRGB colour.
Oklab toOklab(Rgb8 colour);
// The OKLab form of a colour given in linear light (red, green and blue from 0 to 1).
Oklab linearToOklab(float red, float green, float blue);

// The distance of two colours as the eye judges it (about 0.02 is a difference just seen).
float oklabDistance(const Oklab& x, const Oklab& y);

// The colour a patch of colours makes from afar: their mean in linear light, as the eye mixes
// them.
class LightMean {
 public:
  void add(Rgb8 colour);
  // The mean's OKLab form; black for no colour.
  Oklab lab() const;

 private:
  double red_ = 0;
  double green_ = 0;
  double blue_ = 0;
  int count_ = 0;
};
