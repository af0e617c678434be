// SPDX-License-Identifier: MIT
// Composing the terminal cells: glyphs, blinking, half blocks per mode, palette, the notice.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/terminal/screen_image.h"
#include "platform/pc/cp437.h"
#include "platform/pc/vga_font.h"

namespace {

std::uint32_t rgb(int r, int g, int b) {
  return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

TermScreen compose(const Display& d, TermSize size = {}, ColourDepth depth = ColourDepth::direct) {
  TermScreen s;
  composeScreen(d, depth, size, s);
  return s;
}

void fill(Display& d, int x0, int y0, int w, int h, std::uint8_t colour) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) d.plotPixel(x, y, colour);
}

TEST(ScreenImage, TextScreenShowsGlyphsAndBlinksColours16To31) {
  Display d;
  d.putChar(1, 1, 0x01, 7);   // the smiley of the PC's character set
  d.putChar(1, 2, 0x7F, 14);  // the house
  d.putChar(2, 80, 'A', 28);  // colour 12, blinking
  const TermScreen s = compose(d);
  ASSERT_EQ(s.cols, 80);
  ASSERT_EQ(s.rows, 25);
  EXPECT_EQ(s.at(0, 0).glyph, U'\u263A');
  EXPECT_EQ(s.at(0, 0).foreground, rgb(170, 170, 170));
  EXPECT_EQ(s.at(0, 0).background, rgb(0, 0, 0));
  EXPECT_EQ(s.at(0, 1).glyph, U'\u2302');
  EXPECT_EQ(s.at(0, 1).foreground, rgb(255, 255, 85));
  EXPECT_FALSE(s.at(0, 1).blink);
  EXPECT_EQ(s.at(1, 79).glyph, U'A');
  EXPECT_EQ(s.at(1, 79).foreground, rgb(255, 85, 85));
  EXPECT_TRUE(s.at(1, 79).blink);
  EXPECT_EQ(s.at(24, 79).glyph, U' ');
}

TEST(ScreenImage, EveryByteHasItsGlyph) {
  Display d;
  for (int b = 0; b < 256; ++b) d.putChar(1 + b / 80, 1 + b % 80, static_cast<std::uint8_t>(b), 7);
  const TermScreen s = compose(d);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(s.at(b / 80, b % 80).glyph, cp437ToUnicode(static_cast<std::uint8_t>(b))) << b;
  EXPECT_EQ(s.at(0, 8).glyph, U'\u25D8');  // byte 8 is a symbol, not a backspace
}

TEST(ScreenImage, Mode12hCellsShowUpperAndLowerHalves) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  fill(d, 0, 0, 8, 8, 4);   // cell 1,1: red above
  fill(d, 0, 8, 8, 8, 1);   // blue below
  fill(d, 8, 0, 8, 16, 2);  // cell 1,2: all green
  // Cell 1,3: a checkerboard of black and white in the upper half.
  for (int y = 0; y < 8; ++y)
    for (int x = 16; x < 24; ++x) d.plotPixel(x, y, (x + y) % 2 ? 15 : 0);
  d.putChar(2, 1, 'T', 14);
  const TermScreen s = compose(d);
  ASSERT_EQ(s.rows, 30);
  EXPECT_EQ(s.at(0, 0).glyph, U'\u2580');
  EXPECT_EQ(s.at(0, 0).foreground, rgb(170, 0, 0));
  EXPECT_EQ(s.at(0, 0).background, rgb(0, 0, 170));
  EXPECT_EQ(s.at(0, 1).glyph, U' ');
  EXPECT_EQ(s.at(0, 1).background, rgb(0, 170, 0));
  // Half white in linear light reads as a light gray, not as middle gray.
  EXPECT_EQ(s.at(0, 2).foreground, rgb(188, 188, 188));
  EXPECT_EQ(s.at(0, 2).background, rgb(0, 0, 0));
  // A cell whose last change was text shows its character over colour 0.
  EXPECT_EQ(s.at(1, 0).glyph, U'T');
  EXPECT_EQ(s.at(1, 0).foreground, rgb(255, 255, 85));
  EXPECT_EQ(s.at(1, 0).background, rgb(0, 0, 0));
}

TEST(ScreenImage, PaletteChangesRecolourWhatIsShown) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  fill(d, 0, 0, 8, 16, 5);
  d.putChar(2, 1, 'x', 5);
  d.setPaletteEntry(5, {63, 32, 0});
  d.setPaletteEntry(0, {0, 0, 21});
  const TermScreen s = compose(d);
  EXPECT_EQ(s.at(0, 0).background, rgb(255, 130, 0));
  EXPECT_EQ(s.at(1, 0).foreground, rgb(255, 130, 0));
  EXPECT_EQ(s.at(1, 0).background, rgb(0, 0, 85));
}

TEST(ScreenImage, Mode13hFills80By25WithFourPixelWideBlocks) {
  Display d;
  d.setMode(DisplayMode::Vga13);
  fill(d, 0, 0, 4, 4, 40);     // terminal cell 0,0 upper half
  fill(d, 4, 4, 4, 4, 200);    // terminal cell 0,1 lower half
  fill(d, 316, 196, 4, 4, 9);  // the last terminal cell's lower half
  d.putChar(25, 40, 'Q', 15);  // the last text cell covers the last two terminal cells
  d.putChar(2, 1, 'W', 15);
  const TermScreen s = compose(d);
  ASSERT_EQ(s.cols, 80);
  ASSERT_EQ(s.rows, 25);
  const auto c = [&](int index) { return rgbOf(d.palette()[index]); };
  EXPECT_EQ(s.at(0, 0).glyph, U'\u2580');
  EXPECT_EQ(s.at(0, 0).foreground, c(40));
  EXPECT_EQ(s.at(0, 0).background, c(0));
  EXPECT_EQ(s.at(0, 1).foreground, c(0));
  EXPECT_EQ(s.at(0, 1).background, c(200));
  EXPECT_EQ(s.at(1, 0).glyph, U'W');
  EXPECT_EQ(s.at(1, 1).glyph, U' ');
  EXPECT_EQ(s.at(24, 78).glyph, U'Q');
  EXPECT_EQ(s.at(24, 79).glyph, U' ');
  d.setCursor(3, 7);
  d.showCursor(true);
  const TermScreen withCursor = compose(d);
  EXPECT_TRUE(withCursor.cursorShown);
  EXPECT_EQ(withCursor.cursorRow, 2);
  EXPECT_EQ(withCursor.cursorCol, 12);
}

TEST(ScreenImage, APictureOverPartOfALetterShowsTheRestOfItInHalfBlocks) {
  // "None" on row 1 and a 4x4 picture drawn over the top left corner of its N, as a picture
  // viewer leaves it; beside it the same pixels plotted one by one, as a picture of the letter.
  for (const DisplayMode mode : {DisplayMode::Vga12, DisplayMode::Vga13}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Display d;
    Display plotted;
    d.setMode(mode);
    plotted.setMode(mode);
    const int height = d.info().cellHeight;
    const std::string none = "None";
    for (int i = 0; i < 4; ++i) {
      d.putChar(1, i + 1, static_cast<std::uint8_t>(none[i]), 15);
      const std::uint8_t* rows = glyphRows(static_cast<std::uint8_t>(none[i]), height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < 8; ++x)
          if (rows[y] & (0x80 >> x)) plotted.plotPixel(i * 8 + x, y, 15);
    }
    fill(d, 0, 0, 4, 4, 9);
    fill(plotted, 0, 0, 4, 4, 9);
    const TermScreen s = compose(d);
    const TermScreen p = compose(plotted);
    // The N's cell shows what is left of the letter beside the picture, as its pixels would.
    const int span = s.cols / d.cols();
    for (int i = 0; i < span; ++i) {
      EXPECT_EQ(s.at(0, i), p.at(0, i)) << "terminal cell " << i;
      EXPECT_NE(s.at(0, i).background, rgb(0, 0, 0)) << "the lower half of the N is there";
    }
    // The letters the picture does not touch stay characters.
    for (int i = 1; i < 4; ++i) {
      const TermCell& letter = s.at(0, i * span);
      EXPECT_EQ(letter.glyph, static_cast<char32_t>(none[i]));
      EXPECT_EQ(letter.foreground, rgb(255, 255, 255));
      EXPECT_EQ(letter.background, rgb(0, 0, 0));
    }
  }
}

TEST(ScreenImage, TooSmallTerminalGetsTheNotice) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  d.showCursor(true);
  // 80 x 25 is enough for the text screen but not for mode 12h.
  const TermScreen s = compose(d, {80, 25});
  EXPECT_EQ(s.cols, 80);
  EXPECT_EQ(s.rows, 25);
  EXPECT_FALSE(s.cursorShown);
  std::string text;
  for (const TermCell& cell : s.cells)
    if (cell.glyph != U' ' || (!text.empty() && text.back() != ' '))
      text += static_cast<char>(cell.glyph);
  EXPECT_NE(text.find("Please enlarge the terminal to at least 80 x 30 characters"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(it is 80 x 25 now)"), std::string::npos) << text;
  // The notice fits a very narrow terminal too.
  const TermScreen narrow = compose(d, {20, 10});
  EXPECT_EQ(narrow.cols, 20);
  EXPECT_EQ(compose(Display{}, {80, 25}).rows, 25);
  EXPECT_EQ(compose(Display{}, {79, 40}).cols, 79);
}

}  // namespace

namespace {

TEST(ScreenImage, ALargerTerminalShowsTheScreenInTheMiddleOnColourZero) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  d.setPaletteEntry(0, {0, 0, 21});
  d.putChar(1, 1, 'A', 15);
  d.putChar(30, 80, 'Z', 15);
  d.setCursor(2, 3);
  d.showCursor(true);
  const TermScreen s = compose(d, {101, 41});
  ASSERT_EQ(s.cols, 101);
  ASSERT_EQ(s.rows, 41);
  // 21 columns and 11 rows to spare: 10 and 5 before the screen, the odd one after.
  EXPECT_EQ(s.at(5, 10).glyph, U'A');
  EXPECT_EQ(s.at(34, 89).glyph, U'Z');
  for (const auto& [row, col] : {std::pair{0, 0}, {4, 50}, {5, 9}, {20, 90}, {35, 50}, {40, 100}}) {
    EXPECT_EQ(s.at(row, col).glyph, U' ') << row << "," << col;
    EXPECT_EQ(s.at(row, col).background, rgb(0, 0, 85)) << row << "," << col;
  }
  EXPECT_EQ(s.cursorRow, 6);
  EXPECT_EQ(s.cursorCol, 12);
  // The start-up's 80 x 25 text screen too.
  Display text;
  text.putChar(1, 1, 'T', 7);
  EXPECT_EQ(compose(text, {80, 30}).at(2, 0).glyph, U'T');
}

}  // namespace
