// SPDX-License-Identifier: MIT
// Widening the DAC's 6-bit components, once for every host.
#include "platform/pc/dac_colour.h"

#include <array>

namespace {

// The 64 levels of a DAC component at 8 bits.
constexpr std::array<std::uint8_t, 64> kLevels = [] {
  std::array<std::uint8_t, 64> levels{};
  for (int c = 0; c < 64; ++c) levels[c] = static_cast<std::uint8_t>((c * 255 + 31) / 63);
  return levels;
}();

}  // namespace

std::uint8_t widenComponent(std::uint8_t component) { return kLevels[component & 63]; }

Rgb8 toRgb8(Rgb6 colour) {
  return Rgb8{widenComponent(colour.red), widenComponent(colour.green),
              widenComponent(colour.blue)};
}

std::uint32_t rgbOf(Rgb6 colour) {
  return (std::uint32_t{widenComponent(colour.red)} << 16) |
         (std::uint32_t{widenComponent(colour.green)} << 8) | widenComponent(colour.blue);
}
