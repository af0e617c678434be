// SPDX-License-Identifier: MIT
// The Linux console's screens: no bright background, the picture's colours kept where they can be.
#include <gtest/gtest.h>

#include <utility>

#include "platform/host/terminal/normal_backgrounds.h"

namespace {

constexpr char32_t kLower = U'\u2584';
constexpr char32_t kFull = U'\u2588';

// The colours a cell shows in its upper and lower half.
std::pair<std::uint32_t, std::uint32_t> halves(const TermCell& c) {
  if (c.glyph == kUpperHalfBlock) return {c.foreground, c.background};
  if (c.glyph == kLower) return {c.background, c.foreground};
  if (c.glyph == kFull) return {c.foreground, c.foreground};
  return {c.background, c.background};
}

TEST(NormalBackgrounds, BrightBackgroundsGoWhereTheyCan) {
  struct Case {
    TermCell before;
    TermCell after;
  };
  const Case cases[] = {
      // A bright lower half under a normal upper one: the lower half block, colours swapped.
      {{kUpperHalfBlock, 1, 12}, {kLower, 12, 1}},
      {{kUpperHalfBlock, 0, 15}, {kLower, 15, 0}},
      // A bright blank: a full block in that colour.
      {{U' ', 7, 9}, {kFull, 9, 1}},
      // Both halves bright: the upper half stays exact.
      {{kUpperHalfBlock, 14, 9}, {kUpperHalfBlock, 14, 1}},
      // A character on a bright ground: the normal form of the ground.
      {{U'A', 15, 12}, {U'A', 15, 4}},
      // Normal backgrounds and the notice's default colours are left alone.
      {{kUpperHalfBlock, 12, 1}, {kUpperHalfBlock, 12, 1}},
      {{U' ', 9, 0}, {U' ', 9, 0}},
      {{U'P', kDefaultColour, kDefaultColour}, {U'P', kDefaultColour, kDefaultColour}},
  };
  for (const Case& c : cases) {
    TermScreen s;
    s.cols = 1;
    s.rows = 1;
    s.cells = {c.before};
    keepNormalBackgrounds(s);
    EXPECT_EQ(s.cells[0], c.after)
        << int(c.before.glyph) << " " << c.before.foreground << "/" << c.before.background;
  }
}

TEST(NormalBackgrounds, APictureOnTheLinuxConsoleHasNoBrightBackground) {
  // Every pair of the 16 colours, one pair per cell: upper half a, lower half b.
  Display d;
  d.setMode(DisplayMode::Vga12);
  for (int k = 0; k < 256; ++k) {
    const int x0 = (k % 80) * 8;
    const int y0 = (k / 80) * 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        d.plotPixel(x0 + x, y0 + y, static_cast<std::uint8_t>(y < 8 ? k / 16 : k % 16));
  }
  d.putChar(20, 1, 'A', 15);
  TermScreen basic;
  TermScreen console;
  composeScreen(d, ColourDepth::basic16, {80, 30}, basic);
  composeScreen(d, ColourDepth::linuxConsole, {80, 30}, console);
  ASSERT_EQ(basic.cells.size(), console.cells.size());
  for (std::size_t i = 0; i < console.cells.size(); ++i) {
    const TermCell& c = console.cells[i];
    EXPECT_LT(c.background, 8u) << i;
    const auto want = halves(basic.cells[i]);
    const auto got = halves(c);
    EXPECT_EQ(got.first, want.first) << i;
    if (want.first < 8 || want.second < 8 || want.first == want.second) {
      EXPECT_EQ(got.second, want.second) << i;
    }
  }
  EXPECT_EQ(console.at(19, 0).glyph, U'A');
}

}  // namespace
