// SPDX-License-Identifier: MIT
// Averaging pixel blocks in linear light.
#include "platform/host/terminal/block_colour.h"

#include "platform/host/terminal/srgb_light.h"
#include "platform/pc/dac_colour.h"

// Each palette entry is converted once, to an 8-bit colour and a packed linear-light word, so
// averaging a block costs one addition per pixel. blockColour then unpacks the sum and converts
// each mean back to sRGB.
BlockColours::BlockColours(const Palette& palette) {
  for (int i = 0; i < 256; ++i) {
    rgb_[i] = toRgb8(palette[i]);
    const auto step = [](std::uint8_t c) { return static_cast<std::uint64_t>(lightStep(c)); };
    linear_[i] =
        step(rgb_[i].red) | step(rgb_[i].green) << kField | step(rgb_[i].blue) << (2 * kField);
  }
}

Rgb8 BlockColours::blockColour(const Display& display, int x, int y, int width, int height) const {
  const std::uint8_t first = display.pixelRow(y)[x];
  // The three components are summed at once in fields of one word: 64 pixels of 12 bits fit.
  std::uint64_t sum = 0;
  unsigned differ = 0;
  for (int row = y; row < y + height; ++row) {
    const std::uint8_t* p = display.pixelRow(row) + x;
    for (int i = 0; i < width; ++i) {
      sum += linear_[p[i]];
      // Stays 0 only if every pixel has the first one's index.
      differ |= p[i] ^ first;
    }
  }
  if (differ == 0) return rgb_[first];
  const auto count = static_cast<std::uint64_t>(width * height);
  const auto mean = [&](int field) {
    const std::uint64_t total = (sum >> (field * kField)) & ((std::uint64_t{1} << kField) - 1);
    // Half the count is added to round to nearest: a total of 10 over 4 pixels gives (10 + 2) / 4
    // = 3.
    return srgbOfStep(static_cast<int>((total + count / 2) / count));
  };
  return Rgb8{mean(0), mean(1), mean(2)};
}
