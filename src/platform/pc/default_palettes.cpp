// SPDX-License-Identifier: MIT
// The palettes a VGA loads when a mode is entered.
#include "platform/pc/display.h"

namespace {

// The sixteen colours of the text screen and of mode 12h (6-bit red, green, blue).
constexpr Rgb6 kSixteen[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                               {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                               {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                               {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

Palette makeSixteen() {
  Palette p{};
  for (int i = 0; i < 16; ++i) p[i] = kSixteen[i];
  return p;
}

Palette makeTwoColour() {
  Palette p{};
  p[1] = {63, 63, 63};
  return p;
}

// Mode 13h: the sixteen colours, sixteen grays, then nine blocks of 24 hues (three
// intensities, three saturations each) running blue, magenta, red, yellow, green, cyan; the last
// eight entries are black.
Palette makeTwoFiftySix() {
  Palette p = makeSixteen();
  constexpr std::uint8_t grays[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = {grays[i], grays[i], grays[i]};
  constexpr std::uint8_t levels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Each hue step as (red, green, blue) indices into a block's five levels.
  constexpr std::uint8_t wheel[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  int n = 32;
  for (const auto& block : levels)
    for (const auto& hue : wheel) p[n++] = {block[hue[0]], block[hue[1]], block[hue[2]]};
  return p;
}

const Palette kSixteenPalette = makeSixteen();
const Palette kTwoColourPalette = makeTwoColour();
const Palette kTwoFiftySixPalette = makeTwoFiftySix();

}  // namespace

const Palette& defaultPalette(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Vga11:
      return kTwoColourPalette;
    case DisplayMode::Vga13:
      return kTwoFiftySixPalette;
    case DisplayMode::Text:
    case DisplayMode::Vga12:
      break;
  }
  return kSixteenPalette;
}
