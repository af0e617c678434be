// SPDX-License-Identifier: MIT
// The emulated display's framebuffer: text drawn into it with the PC's own glyphs, and pictures
// drawn over text.
#include <gtest/gtest.h>

#include "platform/pc/display.h"
#include "platform/pc/vga_font.h"

namespace {

// How many pixels of the cell at (row, col) are not the glyph in ink over colour 0, leaving out
// those for which skip says so.
template <typename Skip>
int wrongGlyphPixels(const Display& d, int row, int col, std::uint8_t ch, std::uint8_t ink,
                     Skip skip) {
  const int h = d.info().cellHeight;
  const std::uint8_t* rows = glyphRows(ch, h);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 8; ++x) {
      const int px = (col - 1) * 8 + x;
      const int py = (row - 1) * h + y;
      if (!skip(px, py) && d.pixel(px, py) != ((rows[y] & (0x80 >> x)) ? ink : 0)) ++wrong;
    }
  return wrong;
}

int wrongGlyphPixels(const Display& d, int row, int col, std::uint8_t ch, std::uint8_t ink) {
  return wrongGlyphPixels(d, row, col, ch, ink, [](int, int) { return false; });
}

struct ModeCase {
  DisplayMode mode;
  int cellHeight;
  std::uint8_t ink;
};
constexpr ModeCase kGraphicsModes[] = {
    {DisplayMode::Vga11, 16, 1}, {DisplayMode::Vga12, 16, 14}, {DisplayMode::Vga13, 8, 200}};

}  // namespace

TEST(DisplayText, GraphicsModesDrawTheGlyphIntoTheFramebuffer) {
  for (const ModeCase& m : kGraphicsModes) {
    SCOPED_TRACE(static_cast<int>(m.mode));
    Display d;
    d.setMode(m.mode);
    ASSERT_EQ(d.info().cellHeight, m.cellHeight);
    // Over a cell of picture: the glyph's background is colour 0 across the whole cell.
    for (int y = m.cellHeight; y < 2 * m.cellHeight; ++y)
      for (int x = 16; x < 24; ++x) d.plotPixel(x, y, 3);
    EXPECT_FALSE(d.cell(2, 3).isText);
    d.putChar(2, 3, 'N', m.ink);
    EXPECT_TRUE(d.cell(2, 3).isText);
    EXPECT_EQ(wrongGlyphPixels(d, 2, 3, 'N', m.ink), 0);
    // Every character in the last cell, in every colour the mode takes.
    const int rows = d.rows();
    const int cols = d.cols();
    for (int ch = 0; ch < 256; ++ch) {
      const auto colour = static_cast<std::uint8_t>(ch % (d.info().maxTextColour + 1));
      d.putChar(rows, cols, static_cast<std::uint8_t>(ch), colour);
      ASSERT_EQ(wrongGlyphPixels(d, rows, cols, static_cast<std::uint8_t>(ch), colour), 0) << ch;
    }
    // The neighbours are untouched.
    EXPECT_EQ(d.pixel(15, m.cellHeight), 0);
    EXPECT_EQ(d.pixel(24, m.cellHeight), 0);
  }
}

TEST(DisplayText, APictureOverPartOfALetterLeavesTheRest) {
  for (const ModeCase& m : kGraphicsModes) {
    SCOPED_TRACE(static_cast<int>(m.mode));
    Display d;
    d.setMode(m.mode);
    d.putChar(1, 1, 'N', m.ink);
    d.putChar(1, 2, 'o', m.ink);
    const std::uint64_t before = d.version();
    // A pixel set to the colour it has changes nothing, and the cell stays plain text.
    d.plotPixel(7, 0, 0);
    EXPECT_EQ(d.version(), before);
    EXPECT_TRUE(d.cell(1, 1).isText);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) d.plotPixel(x, y, static_cast<std::uint8_t>(m.ink == 1 ? 1 : 5));
    EXPECT_GT(d.version(), before);
    EXPECT_FALSE(d.cell(1, 1).isText);
    EXPECT_TRUE(d.cell(1, 2).isText);
    EXPECT_EQ(wrongGlyphPixels(d, 1, 1, 'N', m.ink, [](int x, int y) { return x < 4 && y < 4; }),
              0);
    EXPECT_EQ(d.pixel(0, 0), m.ink == 1 ? 1 : 5);
    EXPECT_EQ(wrongGlyphPixels(d, 1, 2, 'o', m.ink), 0);
    // The same character written again draws the whole glyph again.
    d.putChar(1, 1, 'N', m.ink);
    EXPECT_TRUE(d.cell(1, 1).isText);
    EXPECT_EQ(wrongGlyphPixels(d, 1, 1, 'N', m.ink), 0);
  }
}

TEST(DisplayText, ScrollingAndClearingMoveAndWipeTheGlyphs) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  d.putChar(2, 1, 'A', 15);
  d.putChar(3, 5, 'B', 9);
  d.putChar(30, 80, 'Z', 12);  // below the rows that scroll
  d.scrollUp(1, 29);
  EXPECT_EQ(wrongGlyphPixels(d, 1, 1, 'A', 15), 0);
  EXPECT_EQ(wrongGlyphPixels(d, 2, 5, 'B', 9), 0);
  EXPECT_EQ(wrongGlyphPixels(d, 3, 5, ' ', 0), 0);
  EXPECT_EQ(wrongGlyphPixels(d, 30, 80, 'Z', 12), 0);
  d.clearRows(1, 30);
  for (const auto& [row, col] : {std::pair{1, 1}, std::pair{2, 5}, std::pair{30, 80}})
    EXPECT_EQ(wrongGlyphPixels(d, row, col, ' ', 0), 0);
}
