// SPDX-License-Identifier: MIT
// The colours of the VGA's DAC as a modern screen shows them: 6-bit components widened to 8 bits.
#pragma once

#include <cstdint>

#include "platform/pc/display.h"

// A colour at 8 bits per component, in sRGB as screens take it.
struct Rgb8 {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb8&) const = default;
};

// A 6-bit DAC component (0 to 63; higher bits are ignored, as the DAC ignores them) widened to
// 8 bits: c * 255 / 63, rounded to the nearest, so 63 is 255, 42 is 170 and 21 is 85.
std::uint8_t widenComponent(std::uint8_t component);
// A palette colour at 8 bits per component.
Rgb8 toRgb8(Rgb6 colour);
// A palette colour packed as 0x00RRGGBB.
std::uint32_t rgbOf(Rgb6 colour);
