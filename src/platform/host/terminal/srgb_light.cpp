// SPDX-License-Identifier: MIT
// The sRGB transfer curve, once for the colour choice and the averaging of pixel blocks.
#include "platform/host/terminal/srgb_light.h"

#include <array>
#include <cmath>

double linearLight(std::uint8_t component) {
  static const auto table = [] {
    std::array<double, 256> t{};
    for (int v = 0; v < 256; ++v) {
      const double s = v / 255.0;
      t[v] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table[component];
}

std::uint8_t srgbComponent(double light) {
  const double s = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(s * 255));
}
