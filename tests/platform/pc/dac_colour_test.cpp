// SPDX-License-Identifier: MIT
// The DAC's 6-bit components as a screen shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/pc/dac_colour.h"

TEST(DacColour, SixBitComponentsWidenedToTheNearestEightBitLevel) {
  // Among them the levels where repeating the top bits ((c << 2) | (c >> 4)) would be one off.
  for (const auto& [six, eight] : std::vector<std::pair<int, int>>{{0, 0},
                                                                   {1, 4},
                                                                   {10, 40},
                                                                   {21, 85},
                                                                   {31, 125},
                                                                   {32, 130},
                                                                   {42, 170},
                                                                   {50, 202},
                                                                   {53, 215},
                                                                   {63, 255}})
    EXPECT_EQ(widenComponent(static_cast<std::uint8_t>(six)), eight) << six;
  for (int c = 0; c < 64; ++c)
    EXPECT_EQ(widenComponent(static_cast<std::uint8_t>(c)), std::lround(c * 255.0 / 63.0)) << c;
  // The DAC takes only the low 6 bits.
  EXPECT_EQ(widenComponent(64 + 21), 85);
}

TEST(DacColour, AColourAsComponentsAndPacked) {
  EXPECT_EQ(toRgb8({0, 21, 42}), (Rgb8{0, 85, 170}));
  EXPECT_EQ(toRgb8({63, 1, 32}), (Rgb8{255, 4, 130}));
  EXPECT_EQ(rgbOf({63, 21, 0}), 0xFF5500u);
  EXPECT_EQ(rgbOf({1, 10, 53}), 0x0428D7u);
}
