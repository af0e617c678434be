// SPDX-License-Identifier: MIT
// The sRGB transfer curve, once for the colour choice and the averaging of pixel blocks.
#include "platform/host/terminal/srgb_light.h"

#include <algorithm>
#include <array>
#include <cmath>

// The two curve formulas are evaluated once into tables on first use, so converting a pixel's
// component to light steps and back costs an array read instead of a pow.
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

namespace {

struct StepTables {
  std::array<std::uint16_t, 256> toStep{};
  std::array<std::uint8_t, kLightSteps> toSrgb{};
  StepTables() {
    // The curve is flattest near black, where one component still spans about 1.24 steps, so no
    // two components share a step: 1, 2 and 3 become 1, 2 and 4.
    for (int v = 0; v < 256; ++v)
      toStep[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(
          std::lround(linearLight(static_cast<std::uint8_t>(v)) * (kLightSteps - 1)));
    for (int i = 0; i < kLightSteps; ++i)
      toSrgb[static_cast<std::size_t>(i)] = srgbComponent(i / double(kLightSteps - 1));
  }
};

// Built on the first call, so the tables are ready even for callers running during static
// initialisation.
const StepTables& stepTables() {
  static const StepTables tables;
  return tables;
}

}  // namespace

int lightStep(std::uint8_t component) { return stepTables().toStep[component]; }

// Out-of-range sums stay inside the table: 5000 reads entry 4095, giving 255.
std::uint8_t srgbOfStep(int step) {
  return stepTables().toSrgb[static_cast<std::size_t>(std::clamp(step, 0, kLightSteps - 1))];
}
