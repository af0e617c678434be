// SPDX-License-Identifier: MIT
// Pictures in 16 and 256 colours: the terminal's own colours exact, other colours dithered so
// that each patch keeps its average, text never dithered.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/terminal/oklab.h"
#include "platform/host/terminal/picture_colours.h"
#include "platform/host/terminal/screen_image.h"

namespace {

constexpr ColourDepth kDepths[] = {ColourDepth::basic16, ColourDepth::indexed256};

// The colours of the half blocks of a screen, half row by half row.
std::vector<std::uint32_t> halves(const TermScreen& s) {
  std::vector<std::uint32_t> out;
  for (int row = 0; row < s.rows; ++row) {
    for (int half = 0; half < 2; ++half)
      for (int col = 0; col < s.cols; ++col) {
        const TermCell& c = s.at(row, col);
        out.push_back(half == 0 && c.glyph != U' ' ? c.foreground : c.background);
      }
  }
  return out;
}

TEST(PictureColours, FlatColoursTheTerminalHasStayExact) {
  struct Case {
    const char* name;
    ColourDepth depth;
    Rgb6 colour;
  };
  // The PC's own colours in 16, black, white and a gray of the ramp in 256.
  const Case cases[] = {
      {"red", ColourDepth::basic16, {42, 0, 0}},
      {"brown", ColourDepth::basic16, {42, 21, 0}},
      {"light cyan", ColourDepth::basic16, {21, 63, 63}},
      {"white", ColourDepth::indexed256, {63, 63, 63}},
      {"black", ColourDepth::indexed256, {0, 0, 0}},
      {"gray 8", ColourDepth::indexed256, {2, 2, 2}},
      {"magenta", ColourDepth::indexed256, {63, 0, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display d;
    d.setMode(DisplayMode::Vga12);
    d.setPaletteEntry(3, c.colour);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) d.plotPixel(x, y, 3);
    TermScreen s;
    composeScreen(d, c.depth, {80, 30}, s);
    const std::uint32_t exact = terminalColour(toRgb8(c.colour), c.depth);
    ASSERT_EQ(shownColour(exact, c.depth), toRgb8(c.colour)) << "the terminal has the colour";
    for (const std::uint32_t shown : halves(s)) ASSERT_EQ(shown, exact);
  }
}

TEST(PictureColours, AGradientKeepsItsAverageOverEachPatch) {
  // Mode 13h with a palette of 256 steps from dark blue over purple to orange, one step for
  // each half block across (4 pixels), the rows darker downwards in 8 bands.
  Display d;
  d.setMode(DisplayMode::Vga13);
  for (int i = 0; i < 256; ++i)
    d.setPaletteEntry(i, Rgb6{static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(i / 8),
                              static_cast<std::uint8_t>(40 - i * 40 / 255)});
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      d.plotPixel(x, y, static_cast<std::uint8_t>(std::max(0, x / 4 * 3 - y / 25 * 8)));
  // The bounds on the patches' distance from the picture, the worst and the mean: a fraction of
  // the distance between neighbouring colours of the terminal (up to 0.16 among the 16, 0.09
  // among the 256, which is how far the nearest colour alone may be off).
  const struct {
    ColourDepth depth;
    float worst;
    float mean;
  } kBounds[] = {{ColourDepth::basic16, 0.07f, 0.025f}, {ColourDepth::indexed256, 0.045f, 0.015f}};
  for (const auto& [depth, worstBound, meanBound] : kBounds) {
    SCOPED_TRACE(static_cast<int>(depth));
    TermScreen s;
    composeScreen(d, depth, {80, 25}, s);
    const std::vector<std::uint32_t> shown = halves(s);
    constexpr int kSide = PictureColours::kPatternSide;
    float worst = 0;
    float sum = 0;
    int patches = 0;
    for (int py = 0; py + kSide <= 50; py += kSide) {
      for (int px = 0; px < 80; px += kSide) {
        LightMean want;
        LightMean got;
        for (int y = py; y < py + kSide; ++y)
          for (int x = px; x < px + kSide; ++x) {
            want.add(toRgb8(d.palette()[d.pixel(x * 4, y * 4)]));
            got.add(shownColour(shown[static_cast<std::size_t>(y * 80 + x)], depth));
          }
        const float distance = oklabDistance(want.lab(), got.lab());
        worst = std::max(worst, distance);
        sum += distance;
        ++patches;
      }
    }
    EXPECT_LT(worst, worstBound);
    EXPECT_LT(sum / static_cast<float>(patches), meanBound);
  }
}

TEST(PictureColours, TextIsNeverDithered) {
  // Text in a colour neither terminal has, over a picture of that colour.
  Display d;
  d.setMode(DisplayMode::Vga12);
  d.setPaletteEntry(5, Rgb6{50, 20, 33});
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) d.plotPixel(x, y, 5);
  for (int row = 1; row <= 30; row += 2)
    for (int col = 1; col <= 80; ++col) d.putChar(row, col, 'W', 5);
  for (const ColourDepth depth : kDepths) {
    SCOPED_TRACE(static_cast<int>(depth));
    TermScreen s;
    composeScreen(d, depth, {80, 30}, s);
    const std::uint32_t nearest = terminalColour(toRgb8(d.palette()[5]), depth);
    bool pictureMixed = false;
    for (int row = 0; row < 30; ++row)
      for (int col = 0; col < 80; ++col) {
        const TermCell& c = s.at(row, col);
        if (row % 2 == 0) {
          ASSERT_EQ(c.glyph, U'W');
          ASSERT_EQ(c.foreground, nearest);
        } else {
          pictureMixed |= c.foreground != nearest || c.background != nearest;
        }
      }
    EXPECT_TRUE(pictureMixed) << "the picture between the rows of text is dithered";
  }
}

}  // namespace
