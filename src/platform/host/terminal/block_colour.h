// SPDX-License-Identifier: MIT
// The one colour that stands for a block of pixels in half a terminal cell.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/terminal/colour_choice.h"
#include "platform/pc/display.h"

// The palette of one frame, ready for averaging blocks of pixels.
class BlockColours {
 public:
  explicit BlockColours(const Palette& palette);

  // The colour of palette entry index at 8 bits per component.
  Rgb8 entry(std::uint8_t index) const { return rgb_[index]; }

  // The colour that stands for the width x height pixels at (x, y) of the display's framebuffer
  // (the block must lie on it, at most 64 pixels): the block's one colour when it has only one,
  // else the mean of its pixels in linear light, so that dithering and thin lines keep their
  // brightness.
  Rgb8 blockColour(const Display& display, int x, int y, int width, int height) const;

 private:
  std::array<Rgb8, 256> rgb_{};
  // Bits per component in linear_: 12 bits of linear light, room to add up 64 pixels.
  static constexpr int kField = 21;
  // Each entry's red, green and blue in linear light, packed in fields of kField bits.
  std::array<std::uint64_t, 256> linear_{};
};
