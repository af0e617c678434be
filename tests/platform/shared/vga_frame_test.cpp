// SPDX-License-Identifier: MIT
// The VGA picture of the emulated display: text and pixels, palette, cursor and blinking.
#include <gtest/gtest.h>

#include "platform/pc/dac_colour.h"
#include "platform/pc/vga_font.h"
#include "platform/shared/vga_frame.h"

namespace {

// Draws into a new Frame each time, so two pictures of one display can be compared without sharing
// pixels.
Frame render(const Display& d, BlinkPhase phase = {}) {
  Frame f;
  renderFrame(d, phase, f);
  return f;
}

// Looks the index up in the palette as it stands at the call, so an expected colour taken after
// setPaletteEntry is the new one.
std::uint32_t colour(const Display& d, int index) { return rgbOf(d.palette()[index]); }

// Expects the cell at pixel (x0, y0) to show the glyph in ink over paper.
void expectGlyph(const Frame& f, int x0, int y0, std::uint8_t ch, int height, std::uint32_t ink,
                 std::uint32_t paper) {
  // Bit 7 of a glyph row is its leftmost pixel, hence 0x80 >> x. Wrong pixels are counted and
  // reported once, so a misplaced glyph gives one failure and not up to 128.
  const std::uint8_t* rows = glyphRows(ch, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 8; ++x)
      if (f.at(x0 + x, y0 + y) != ((rows[y] & (0x80 >> x)) ? ink : paper)) ++wrong;
  EXPECT_EQ(wrong, 0) << "glyph " << int{ch} << " at " << x0 << "," << y0;
}

}  // namespace

TEST(VgaFrame, SizesOfTheModes) {
  EXPECT_EQ(frameSize(DisplayMode::Text), (FrameSize{640, 400}));
  EXPECT_EQ(frameSize(DisplayMode::Vga11), (FrameSize{640, 480}));
  EXPECT_EQ(frameSize(DisplayMode::Vga12), (FrameSize{640, 480}));
  EXPECT_EQ(frameSize(DisplayMode::Vga13), (FrameSize{320, 200}));
  Display d;
  // 256,000 pixels fit only the text size among the four, so a new Display must start in text
  // mode.
  EXPECT_EQ(render(d).pixels.size(), 640u * 400u);
}

TEST(VgaFrame, TextCellsAndPixelCellsInMode12h) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  d.putChar(2, 3, 'A', 14);
  // Row 30, column 80 is the last cell: its corner is at x = 79 * 8 = 632 and y = 29 * 16 = 464.
  d.putChar(30, 80, 154, 9);
  d.plotPixel(100, 100, 4);
  d.plotPixel(639, 479, 12);  // into the cell that holds the last character
  const Frame f = render(d);
  expectGlyph(f, 16, 16, 'A', 16, colour(d, 14), colour(d, 0));
  EXPECT_EQ(f.at(100, 100), colour(d, 4));
  EXPECT_EQ(f.at(101, 100), colour(d, 0));
  // A pixel plotted into a character changes that pixel only; the rest of the letter stays.
  EXPECT_EQ(f.at(639, 479), colour(d, 12));
  const std::uint8_t* u = glyphRows(154, 16);
  // The loop of expectGlyph again, but leaving out the plotted corner (x 7, y 15 of the cell),
  // which would otherwise count as wrong.
  int wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (!(x == 7 && y == 15) &&
          f.at(632 + x, 464 + y) != ((u[y] & (0x80 >> x)) ? colour(d, 9) : colour(d, 0)))
        ++wrong;
  EXPECT_EQ(wrong, 0);

  // A palette change recolours what is already on the screen, text and pixels alike.
  d.setPaletteEntry(14, {10, 20, 30});
  // Palette components run from 0 to 63, and 63 must come out as 255, which makes this entry
  // 0xFF00FF below.
  d.setPaletteEntry(4, {63, 0, 63});
  // Nothing is drawn again between the two pictures, so the display has to keep colour numbers and
  // not finished colours.
  const Frame g = render(d);
  expectGlyph(g, 16, 16, 'A', 16, rgbOf({10, 20, 30}), colour(d, 0));
  EXPECT_EQ(g.at(100, 100), 0xFF00FFu);
}

TEST(VgaFrame, Mode13hTextUses8x8GlyphsInAll256Colours) {
  Display d;
  d.setMode(DisplayMode::Vga13);
  d.setPaletteEntry(200, {1, 2, 3});
  d.putChar(25, 40, 'Z', 200);
  // The cast wraps at 256, so columns 256 to 319 repeat colours 0 to 63, and the check below uses
  // x & 255 to match.
  for (int x = 0; x < 320; ++x) d.plotPixel(x, 0, static_cast<std::uint8_t>(x));
  const Frame f = render(d);
  expectGlyph(f, 312, 192, 'Z', 8, rgbOf({1, 2, 3}), colour(d, 0));
  for (int x = 0; x < 320; ++x) ASSERT_EQ(f.at(x, 0), colour(d, x & 255)) << x;
}

TEST(VgaFrame, TextScreenBlinksColours16To31) {
  Display d;
  d.putChar(1, 1, 'B', 7);
  // Colour 20 is ink 4 with blinking on. In the dark phase the cell must look like a space, while
  // the steady 'B' beside it stays.
  d.putChar(1, 2, 'B', 16 + 4);
  EXPECT_TRUE(hasBlinking(d));
  // The first flag of the phase is the cursor's and the second is the text's, so only the second
  // differs here.
  const Frame lit = render(d, {true, true});
  const Frame dark = render(d, {true, false});
  expectGlyph(lit, 0, 0, 'B', 16, colour(d, 7), colour(d, 0));
  expectGlyph(dark, 0, 0, 'B', 16, colour(d, 7), colour(d, 0));
  expectGlyph(lit, 8, 0, 'B', 16, colour(d, 4), colour(d, 0));
  expectGlyph(dark, 8, 0, ' ', 16, colour(d, 4), colour(d, 0));
}

TEST(VgaFrame, CursorIsAnUnderlineInTheTextColourWhileShown) {
  struct Case {
    DisplayMode mode;
    int row, col, cellHeight;
  };
  // Two of the three cases put the cursor in the last cell of the screen, where its two lines
  // touch the picture's bottom edge: row 30 of 16 pixels ends at 30 * 16 - 1 = 479.
  for (const Case c : {Case{DisplayMode::Text, 2, 5, 16}, Case{DisplayMode::Vga12, 30, 80, 16},
                       Case{DisplayMode::Vga13, 25, 40, 8}}) {
    Display d;
    d.setMode(c.mode);
    d.setTextColour(10);
    d.setCursor(c.row, c.col);
    EXPECT_FALSE(hasBlinking(d));
    EXPECT_EQ(render(d), render(d, {false, false})) << "no cursor while none is shown";
    d.showCursor(true);
    EXPECT_TRUE(hasBlinking(d));
    const Frame lit = render(d, {true, true});
    const Frame dark = render(d, {false, true});
    const int x0 = (c.col - 1) * 8;
    const int bottom = c.row * c.cellHeight - 1;
    for (int x = x0; x < x0 + 8; ++x) {
      EXPECT_EQ(lit.at(x, bottom), colour(d, 10));
      EXPECT_EQ(lit.at(x, bottom - 1), colour(d, 10));
      // The third line from the bottom stays background, which fixes the underline at two lines
      // high.
      EXPECT_EQ(lit.at(x, bottom - 2), colour(d, 0));
      EXPECT_EQ(dark.at(x, bottom), colour(d, 0));
    }
  }
}

TEST(VgaFrame, BlinkingFollowsThe70HzRefresh) {
  using std::chrono::milliseconds;
  // The cursor turns every 8 frames (114.3 ms), blinking text every 16.
  EXPECT_EQ(blinkPhaseAt(milliseconds(0)), (BlinkPhase{true, true}));
  // Eight frames at 70 Hz take 114.29 ms, so 114 is still the first phase and 115 the first whole
  // millisecond of the next.
  EXPECT_EQ(blinkPhaseAt(milliseconds(114)), (BlinkPhase{true, true}));
  EXPECT_EQ(blinkPhaseAt(milliseconds(115)), (BlinkPhase{false, true}));
  // After 16 frames (228.6 ms) the cursor is back on and the text goes off. After 32 (457.1 ms)
  // both are on and the cycle starts over.
  EXPECT_EQ(blinkPhaseAt(milliseconds(229)), (BlinkPhase{true, false}));
  EXPECT_EQ(blinkPhaseAt(milliseconds(343)), (BlinkPhase{false, false}));
  EXPECT_EQ(blinkPhaseAt(milliseconds(458)), (BlinkPhase{true, true}));
  EXPECT_EQ(nextBlinkChange(milliseconds(0)), milliseconds(115));
  EXPECT_EQ(nextBlinkChange(milliseconds(115)), milliseconds(229));
  // The phase must differ between the millisecond before the returned time and that time itself,
  // so the answer is exact and neither early nor late. It must also lie after t, or a caller
  // waiting for it would not advance.
  for (int t = 0; t < 1000; t += 7) {
    const auto next = nextBlinkChange(milliseconds(t));
    EXPECT_NE(blinkPhaseAt(next), blinkPhaseAt(next - milliseconds(1))) << t;
    EXPECT_GT(next, milliseconds(t));
  }
}
